#include "frame/missionsbrowser.h"

#include "frame/childwindow.h"
#include "frame/datagridview.h"
#include "state/picturefile.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"
#include "state/tooltips.h"
#include "widgets/binders.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

// The window's design, in twips.
constexpr double kGridWidth = 3600;
// Height of the strip under the list that holds the record caption.
constexpr double kBelowGrid = 260;
constexpr double kRight = 3720;        // the left edge of everything beside the list
// The right-hand part ends at 3720 + 5400 = 9120, within the window's width of 9300.
constexpr double kRightWidth = 5400;
constexpr double kValueLeft = 4860;    // the values of the first column of fields
constexpr double kValueWidth = 1440;
constexpr double kSecondCaption = 6420;
constexpr double kSecondValue = 7560;
constexpr double kRowHeight = 285;
constexpr double kObjectiveTop = 4200;
// Distance from the window's bottom to the buttons' top: their height of 375 and a margin of 60.
constexpr double kButtonsFromBottom = 435;


double FieldRow(int n)
{
    return 720 + 345 * n;
}

}  // namespace

MissionsBrowserControls::MissionsBrowserControls()
{
    fraAllegiance.move(kRight, 0, kRightWidth, 600);
    // Positions count from the group frame's corner. The fourth button starts at 120 + 3 * 1320 =
    // 4080 and ends at 5280, inside the frame's 5400.
    for (int i = 0; i < optAllegiance.size(); ++i)
        optAllegiance.button(i).move(120 + 1320 * i, 255, 1200, kRowHeight);
    lblType.move(kValueLeft, FieldRow(0), kRight + kRightWidth - kValueLeft, kRowHeight);
    // Width left for the second column of values: 9120 - 7560 = 1560.
    const double second = kRight + kRightWidth - kSecondValue;
    lblDate.move(kValueLeft, FieldRow(1), kValueWidth, kRowHeight);
    lblTime.move(kSecondValue, FieldRow(1), second, kRowHeight);
    lblReqd.move(kValueLeft, FieldRow(2), kValueWidth, kRowHeight);
    lblAlly.move(kSecondValue, FieldRow(2), second, kRowHeight);
    lblClouds.move(kValueLeft, FieldRow(3), kValueWidth, kRowHeight);
    lblWind.move(kSecondValue, FieldRow(3), second, kRowHeight);
    lblVis.move(kValueLeft, FieldRow(4), kValueWidth, kRowHeight);
    lblSummary.move(kRight, 2700, kRightWidth, 1200);
    lblObjective.move(kRight, kObjectiveTop, kRightWidth, 1155);
    // The tops given here to the record caption and the buttons are only starting values;
    // resizeEvent derives them from the window's height.
    datPrimaryRS.move(0, 5600, kGridWidth, kBelowGrid);
    cmdLoad.move(kRight, 5400, 1080, 375);
    btnDelete.move(kRight + 1200, 5400, 1080, 375);
    cmdClose.move(kRight + kRightWidth - 1080, 5400, 1080, 375);
    // Nothing to load or delete until a row is current.
    cmdLoad.setEnabled(false);
    btnDelete.setEnabled(false);
}

FrmtblMissions::FrmtblMissions(App& app, QWidget* parent) : CatalogueWindow(app, parent)
{
    setObjectName(QStringLiteral("frmtblMissions"));
    setWindowTitle(QStringLiteral("tblMissions"));

    // Only the title shows; every column is captioned with its field's name and none is edited.
    std::vector<DataGridColumn> columns(kMissionListColumnCount);
    for (int c = 0; c < kMissionListColumnCount; ++c) {
        columns[std::size_t(c)].caption = MissionListField(c);
        columns[std::size_t(c)].locked = true;
        columns[std::size_t(c)].hidden = c != kMlColTitle;
    }
    grid_.setColumns(std::move(columns));

    build();
    wiring_ += c_.optAllegiance.onClick([this](int i) { optAllegiance_Click(i); });
    for (int i = 0; i < c_.optAllegiance.size(); ++i)
        wiring_ += c_.optAllegiance.button(i).onMouseDown([this](const MouseEventArgs&) { optAllegiance_MouseDown(); });
    wiring_ += c_.cmdLoad.onClick([this] { cmdLoad_Click(); });
    wiring_ += c_.btnDelete.onClick([this] { btnDelete_Click(); });
    wiring_ += c_.cmdClose.onClick([this] { cmdClose_Click(); });
    wiring_ += grid_.onClick([this] { grdDataGrid_Click(); });
    wiring_ += grid_.onDoubleClick([this] { grdDataGrid_DblClick(); });
    wiring_ += grid_.onRowColChange([this](int, int) { grdDataGrid_RowColChange(); });
    wiring_ += grid_.onReposition([this] { datPrimaryRS_Reposition(); });
}

FrmtblMissions::~FrmtblMissions()
{
    teardown();
}

void FrmtblMissions::build()
{
    view_ = new DataGridView(grid_, this);
    // No record selectors: the current row is the one highlighted.
    view_->verticalHeader()->hide();
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QWidget* frame = BindFrame(c_.fraAllegiance, this);
    // The group takes one parent for each button; here all of them get the allegiance frame.
    BindOptionGroup(c_.optAllegiance, std::vector<QWidget*>(std::size_t(c_.optAllegiance.size()), frame));

    // These captions never change, so they are plain labels without a model, and their twips are
    // converted to pixels here.
    const auto caption = [this](const char* text, double left, double top, double width) {
        MakeFixedLabel(QLatin1String(text), this)
            ->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(kRowHeight));
    };
    // Each caption reaches up to its value: 4860 - 3720 and 7560 - 6420 both give 1140.
    const double first = kValueLeft - kRight, second = kSecondValue - kSecondCaption;
    caption("Type:", kRight, FieldRow(0), first);
    caption("Date:", kRight, FieldRow(1), first);
    caption("Time:", kSecondCaption, FieldRow(1), second);
    caption("Required %:", kRight, FieldRow(2), first);
    caption("Allegiance:", kSecondCaption, FieldRow(2), second);
    caption("Clouds:", kRight, FieldRow(3), first);
    caption("Wind:", kSecondCaption, FieldRow(3), second);
    caption("Visibility:", kRight, FieldRow(4), first);
    caption("Summary", kRight, 2430, 2000);
    caption("Objective", kRight, kObjectiveTop - 270, 2000);

    for (Label* l : {&c_.lblType, &c_.lblDate, &c_.lblTime, &c_.lblReqd, &c_.lblClouds, &c_.lblWind, &c_.lblVis,
                     &c_.lblAlly})
        BindLabel(*l, this, CaptionKind::Value);
    for (Label* l : {&c_.lblSummary, &c_.lblObjective}) {
        QLabel* text = BindLabel(*l, this, CaptionKind::Value);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    BindLabel(c_.datPrimaryRS, this);
    BindButton(c_.cmdLoad, this);
    BindButton(c_.btnDelete, this);
    BindButton(c_.cmdClose, this);
}

void FrmtblMissions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Form_Resize: the list takes the window's height but for the record caption below it; the
    // buttons keep to the bottom and the objective fills the space above them.
    const double h = height() * kTwipsPerPixel;
    // The view is a real widget and is placed in pixels, while the models below take twips. The
    // lower bound keeps the height from going negative in a very low window.
    view_->setGeometry(0, 0, TwipsToPixels(kGridWidth), std::max(0, height() - TwipsToPixels(kBelowGrid)));
    c_.datPrimaryRS.move(60, h - kBelowGrid, kGridWidth - 60, kBelowGrid);
    const double buttons = h - kButtonsFromBottom;
    c_.cmdLoad.move(kRight, buttons);
    c_.btnDelete.move(kRight + 1200, buttons);
    c_.cmdClose.move(kRight + kRightWidth - 1080, buttons);
    // At the design height of 6340 the buttons start at 5905, which leaves the objective 5905 - 60
    // - 4200 = 1645. In a low window it keeps at least one line's height and may then reach under
    // the buttons.
    c_.lblObjective.move(kRight, kObjectiveTop, kRightWidth, std::max(kRowHeight, buttons - 60 - kObjectiveTop));
}

void FrmtblMissions::Form_Load()
{
    setLoaded();
    app_.vars.gMissionsWinOpen = true;
    // Compact Database and Tools > Missions Summary are off while the browser is open.
    ApplyMenuRules(app_);
    // Options > Tooltips reaches the open browser through the service.
    app_.services.ShowMissionListToolTips = [this] { showToolTips(); };
    SetMissionListToolTips(app_);
    // Choosing the stored allegiance reads the list.
    c_.optAllegiance.choose(MissionListChoice(app_.vars.gShowAllegiance));
}

void FrmtblMissions::unload()
{
    app_.services.ShowMissionListToolTips = nullptr;
    app_.vars.gMissionsWinOpen = false;
    ApplyMenuRules(app_);
}

void FrmtblMissions::showToolTips()
{
    // Tips are matched to controls by object name, so renaming a control here without renaming its
    // tip entry leaves it without a tooltip. The grid's tip goes to the view, which is the widget
    // the user points at.
    for (const auto& [name, tip] : app_.windows.missionList.toolTips) {
        if (name == grid_.objectName()) {
            view_->setToolTip(tip);
            continue;
        }
        for (Control* control : {static_cast<Control*>(&c_.cmdLoad), static_cast<Control*>(&c_.btnDelete),
                                  static_cast<Control*>(&c_.cmdClose)})
            if (control->name() == name)
                control->setToolTip(tip);
        for (int i = 0; i < c_.optAllegiance.size(); ++i)
            if (c_.optAllegiance.button(i).name() == name)
                c_.optAllegiance.button(i).setToolTip(tip);
    }
}

void FrmtblMissions::readList(int row)
{
    // Leaving the rows first makes the row chosen afterwards current anew, so every label follows it.
    grid_.setCurrentCell(-1, kMlColTitle);
    grid_.requery();
    const int count = grid_.recordCount();
    // The test also protects clamp, whose upper bound would be -1 for an empty list. If row 7 of 8
    // was deleted, 7 records remain and row 6 becomes current.
    if (count > 0)
        grid_.setCurrentCell(std::clamp(row, 0, count - 1), kMlColTitle);
}

void FrmtblMissions::optAllegiance_Click(int index)
{
    const int choice = MissionListChoice(index);
    // The source has to be set before readList, which queries it.
    grid_.setRecordSource(MissionListSource(choice));
    readList(0);
    // Kept with the settings at exit.
    app_.vars.gShowAllegiance = choice;
}

void FrmtblMissions::optAllegiance_MouseDown()
{
    // The sound hangs on the mouse press and not on the click, so choosing the stored option in
    // Form_Load stays silent.
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void FrmtblMissions::grdDataGrid_RowColChange()
{
    // Clouds, wind and visibility are turned into text with the help of the editing window's own
    // combo boxes. Fields that are shown as stored are filled in datPrimaryRS_Reposition instead.
    const auto& f = app_.frm;
    c_.lblClouds.setCaption(WeatherText(f.cmbClouds, current(kMlColClouds)));
    c_.lblWind.setCaption(WeatherText(f.cmbWinds, current(kMlColWind)));
    c_.lblVis.setCaption(WeatherText(f.cmbVisibility, current(kMlColVisibility)));
    c_.lblAlly.setCaption(AllegianceName(current(kMlColAllegiance)));
    ShowStatus(app_, QDir::toNativeSeparators(current(kMlColFilename).toString()), kButtonText);
    // The current row is the one highlighted.
    grid_.clearSelection();
    // Without a current row the selection stays empty.
    if (grid_.row() >= 0)
        grid_.selectRows({grid_.row()});
}

void FrmtblMissions::datPrimaryRS_Reposition()
{
    const int row = grid_.row();
    // Rows count from 0 and the caption from 1: the first row reads "Record: 1", and no current
    // row (-1) reads "Record: 0".
    c_.datPrimaryRS.setCaption(QStringLiteral("Record: ") + QString::number(row + 1));
    // The labels bound to the record follow it.
    c_.lblType.setCaption(FieldText(current(kMlColType)));
    c_.lblDate.setCaption(FieldText(current(kMlColDate)));
    c_.lblTime.setCaption(FieldText(current(kMlColTime)));
    c_.lblReqd.setCaption(FieldText(current(kMlColReqrd)));
    c_.lblSummary.setCaption(FieldText(current(kMlColSummary)));
    c_.lblObjective.setCaption(FieldText(current(kMlColObjective)));
    c_.cmdLoad.setEnabled(row >= 0);
    c_.btnDelete.setEnabled(row >= 0);
}

QString FrmtblMissions::SelectCurrentMission() const
{
    return current(kMlColFilename).toString();
}

void FrmtblMissions::LoadSelectedMission()
{
    // A double click on the list comes here as well, and it is not switched off without a current
    // row as the Load button is.
    if (grid_.row() < 0)
        return;
    // A file that is not there leaves the mission being edited and the browser as they are.
    if (LoadListedMission(app_, SelectCurrentMission()))
        cmdClose_Click();
}

void FrmtblMissions::cmdLoad_Click()
{
    LoadSelectedMission();
}

void FrmtblMissions::grdDataGrid_DblClick()
{
    LoadSelectedMission();
}

void FrmtblMissions::grdDataGrid_Click()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void FrmtblMissions::btnDelete_Click()
{
    // The row is kept because readList drops the current one. After row 3 is deleted, the record
    // that followed it has moved up to row 3 and becomes current.
    const int row = grid_.row();
    if (row < 0)
        return;
    // When nothing was deleted, the list and its current row stay untouched.
    if (DeleteListedMission(app_, current(kMlColMissionID), SelectCurrentMission(), current(kMlColTitle).toString()))
        readList(row);
}

void FrmtblMissions::cmdClose_Click()
{
    // A successful load ends here too. The unload steps are left to closeEvent and the destructor,
    // so that they also run when the window is closed in another way.
    CloseChildWindow(this);
}

}  // namespace plotar
