#include "widgets/qtports.h"

#include "state/picturefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace plotar {

namespace {

// The mission code ends lines with a lone carriage return in places; a label breaks on "\n".
QString displayText(QString text)
{
    // Pairs go first: with the lone returns replaced before them, "\r\n" would turn into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The order carries meaning: the first button becomes the default, and the last is the answer when
// the box is closed without a button.
QList<QMessageBox::StandardButton> buttonsFor(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {QMessageBox::Ok};
    case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

}  // namespace

std::unique_ptr<QMessageBox> QtMessagePort::makeMessageBox(const QString& text, const QString& title,
                                                           MsgButtons buttons, MsgIcon icon) const
{
    // parent_ is a QPointer, so once the parent window is deleted this passes null and the box
    // opens without a parent.
    auto box = std::make_unique<QMessageBox>(parent_.data());
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    box->setWindowTitle(title);
    box->setIcon(iconFor(icon));
    const auto list = buttonsFor(buttons);
    for (QMessageBox::StandardButton b : list)
        box->addButton(b);
    box->setDefaultButton(list.front());
    // Cancel answers the Escape key where there is one, and a lone button answers for itself. For
    // Yes and No nothing is set here, which leaves the choice to Qt.
    if (list.contains(QMessageBox::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    else if (list.size() == 1)
        box->setEscapeButton(list.front());
    return box;
}

// Cancel is also the answer for a code that is none of the four listed.
MsgAnswer QtMessagePort::answerFor(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    default: return MsgAnswer::Cancel;
    }
}

MsgAnswer QtMessagePort::ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    auto box = makeMessageBox(text, title, buttons, icon);
    box->exec();
    // With no button clicked the pointer is null and the lookup gives NoButton, which the next
    // step handles.
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    if (clicked == QMessageBox::NoButton)  // closed without a button: the box's escape answer
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : answerFor(buttonsFor(buttons).back());
    return answerFor(clicked);
}

std::unique_ptr<QInputDialog> QtMessagePort::makeInputDialog(const QString& prompt, const QString& title,
                                                             const QString& initial) const
{
    auto dialog = std::make_unique<QInputDialog>(parent_.data());
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title);
    dialog->setLabelText(displayText(prompt));
    dialog->setTextValue(initial);
    // QInputDialog has no setting for its label's text format, so the label is looked up among the
    // children. This must follow setLabelText, so that the prompt's label exists.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return dialog;
}

std::optional<QString> QtMessagePort::input(const QString& prompt, const QString& title, const QString& initial)
{
    auto dialog = makeInputDialog(prompt, title, initial);
    // Cancel gives no value, while accepting an empty field gives an empty string; callers can
    // tell the two apart.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

std::optional<QString> QtMessagePort::inputAt(const QString& prompt, const QString& title, const QString& initial,
                                              const InputBoxPlace& at)
{
    auto dialog = makeInputDialog(prompt, title, initial);
    place(*dialog, at);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

void QtMessagePort::place(QWidget& box, const InputBoxPlace& at) const
{
    if (!frame_)
        return;
    const QRect outer = frame_->frameGeometry();
    QPoint to = outer.topLeft() + QPoint(TwipsToPixels(at.twipsRight), TwipsToPixels(at.twipsDown)) +
                QPoint(qRound(outer.width() * at.widthShare), qRound(outer.height() * at.heightShare));
    // With its native window made, the box knows the size of its frame.
    box.adjustSize();
    box.winId();
    if (const QScreen* screen = frame_->screen()) {
        const QRect free = screen->availableGeometry();
        const QSize size = box.frameGeometry().size();
        to.setX(std::max(free.left(), std::min(to.x(), free.right() + 1 - size.width())));
        to.setY(std::max(free.top(), std::min(to.y(), free.bottom() + 1 - size.height())));
    }
    box.move(to);
}

QStringList QtFilePort::nameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Descriptions and patterns alternate, and a step takes one pair: "Missions|*.mis;*.bak"
    // becomes "Missions (*.mis *.bak)". A pair with blank patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates the patterns inside the brackets by spaces, not semicolons.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns.isEmpty())
            continue;
        // Qt reads the patterns from the description's closing brackets when it has them.
        if (description.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")")))
            result << description;
        else if (description.isEmpty())
            result << QStringLiteral("(") + patterns + QStringLiteral(")");
        else
            result << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    // An odd count leaves one part without a partner, which is taken as a filter of its own:
    // "A|*.a|*.b" gives "A (*.a)" and "*.b". An empty filter string splits into one blank part and
    // gives no filters.
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty())
        result << parts.back().trimmed();
    return result;
}

std::unique_ptr<QFileDialog> QtFilePort::makeDialog(const FileDialogRequest& request, bool save) const
{
    auto dialog = std::make_unique<QFileDialog>(parent_.data(), request.title, request.initialDir);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // The game's files come from a system that ignores case: "RAID.MIS" is a mission too.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    if (!request.defaultExt.isEmpty())
        dialog->setDefaultSuffix(request.defaultExt);
    // The senses are opposite: the request's flag asks for the overwrite question, Qt's option
    // suppresses it, hence the negation.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kDlgOverwritePrompt));
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

// Shared by opening and saving. The result as first made is returned both for a cancel and for an
// accepted dialog with no file name; only the first selected file is used.
FileDialogResult QtFilePort::run(const FileDialogRequest& request, bool save)
{
    auto dialog = makeDialog(request, save);
    FileDialogResult result;
    if (dialog->exec() != QDialog::Accepted)
        return result;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return result;
    result.accepted = true;
    // Qt hands out paths with forward slashes; the caller gets the platform's own separators.
    result.path = QDir::toNativeSeparators(files.front());
    return result;
}

FileDialogResult QtFilePort::openFile(const FileDialogRequest& request)
{
    return run(request, false);
}

FileDialogResult QtFilePort::saveFile(const FileDialogRequest& request)
{
    return run(request, true);
}

QString QtFilePort::chooseFolder(const QString& title, const QString& startDir)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_.data(), title, startDir);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

QtSoundPort::QtSoundPort() = default;
// Defined here because the header only declares QSoundEffect, and destroying the unique_ptr in
// each Effect needs the complete type.
QtSoundPort::~QtSoundPort() = default;

double QtSoundPort::linearVolume(int volume)
{
    // -5000 gives 0, -2500 gives 0.5 and 0 gives 1; values outside the range are clamped to
    // silence or full volume. Converting to double before adding keeps extreme values from
    // overflowing.
    return std::clamp((double(volume) + 5000.0) / 5000.0, 0.0, 1.0);
}

bool QtSoundPort::isPlayableWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The RIFF header is the tag, a four byte length and the form type. The length is skipped
    // unread, as the walk below relies on the chunks' own lengths.
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    // Walk the chunks: a usable format chunk must come before the samples.
    while (true) {
        // A chunk starts with a four letter name and a little-endian length. A file that ends
        // before its samples are found runs out here, which also ends the loop.
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return false;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            // At most 40 bytes are read however long the chunk claims to be, and the fields
            // checked below lie within the first 16.
            const QByteArray fmt = file.read(qMin<quint32>(size, 40));
            if (fmt.size() < 16)
                return false;
            const quint16 tag = qFromLittleEndian<quint16>(fmt.constData());
            const quint16 channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            const quint16 bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            // In the WAVE format these tags are integer PCM, floating point and the extensible
            // form.
            const bool pcm = tag == 1 || tag == 3 || tag == 0xFFFE;
            format = pcm && channels > 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!format)
                return false;
            // Skips what was not read, plus the pad byte that follows a chunk of odd length: size
            // 50 leaves 10 bytes to skip, size 17 leaves only the pad. The bytes read never exceed
            // size, so the subtraction cannot wrap.
            if (!file.seek(file.pos() + (size - quint32(fmt.size())) + (size & 1)))
                return false;
        } else if (id == "data") {
            // The first data chunk decides: it needs an accepted format chunk before it and at
            // least one byte of samples. Chunks of other names are stepped over, pad byte
            // included.
            return format && size > 0;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return false;
        }
    }
}

int QtSoundPort::load(const QString& path)
{
    if (!isPlayableWave(path))
        return 0;
    Effect effect;
    effect.path = path;
    const int handle = next_++;
    effects_.emplace(handle, std::move(effect));
    return handle;
}

QObject* QtSoundPort::newPlayer()
{
    if (!moduleTried_) {
        moduleTried_ = true;
        for (const QString& dir : {QCoreApplication::applicationDirPath(), QStringLiteral(PLOTAR_MODULE_DIR)}) {
            QLibrary module(dir + QStringLiteral("/plotar_soundeffects"));
            newEffect_ = reinterpret_cast<QObject* (*)()>(module.resolve("plotar_new_sound_effect"));
            if (newEffect_)
                break;
        }
    }
    return newEffect_ ? newEffect_() : nullptr;
}

const QObject* QtSoundPort::player(int handle) const
{
    const auto it = effects_.find(handle);
    return it != effects_.end() ? it->second.player.get() : nullptr;
}

void QtSoundPort::play(int handle)
{
    const auto it = effects_.find(handle);
    if (it == effects_.end())
        return;
    Effect& effect = it->second;
    if (!effect.player) {
        effect.player.reset(newPlayer());
        if (!effect.player)
            return;  // no sound player: the effects stay silent
        effect.player->setProperty("source", QUrl::fromLocalFile(effect.path));
        effect.player->setProperty("volume", float(linearVolume(effect.volume)));
    }
    // QSoundEffect::Error: the file could not be decoded after all.
    constexpr int kStatusError = 3;
    if (effect.player->property("status").toInt() != kStatusError)
        QMetaObject::invokeMethod(effect.player.get(), "play");
}

void QtSoundPort::setVolume(int handle, int volume)
{
    const auto it = effects_.find(handle);
    if (it == effects_.end())
        return;
    it->second.volume = volume;
    if (it->second.player)
        it->second.player->setProperty("volume", float(linearVolume(volume)));
}

int QtSoundPort::volume(int handle) const
{
    const auto it = effects_.find(handle);
    // An unknown handle reports the volume that maps to silence.
    return it != effects_.end() ? it->second.volume : -5000;
}

}  // namespace plotar
