/*
 * Declares the frame's menus as one flat list, built on first use and shared by later callers.
 * Nesting is carried by order and depth alone: an entry belongs to the nearest earlier entry with
 * a smaller depth, so moving a line can move it to another menu. Small helpers make an entry and
 * then adjust its flags. The names are the keys under which MenuModel creates its items, and the
 * flags are the state it restores.
 */
#include "controls/menutree.h"

namespace plotar {

namespace {

// Caption and help are read as UTF-8, name and shortcut as Latin-1. Flags are left at the defaults
// of MenuEntry; the wrappers below change them.
MenuEntry item(const char* name, const char* caption, int depth, const char* shortcut = "", const char* help = "")
{
    MenuEntry e;
    e.name = QLatin1String(name);
    e.caption = QString::fromUtf8(caption);
    e.shortcut = QLatin1String(shortcut);
    e.depth = depth;
    e.help = QString::fromUtf8(help);
    return e;
}

// Takes the entry by value and returns the changed copy, so wrappers can be nested:
// hidden(disabled(item(...))) carries both flags.
MenuEntry disabled(MenuEntry e)
{
    e.enabled = false;
    return e;
}

MenuEntry hidden(MenuEntry e)
{
    e.visible = false;
    return e;
}

MenuEntry checkable(MenuEntry e, bool checked = false)
{
    e.checkable = true;
    e.checked = checked;
    return e;
}

std::vector<MenuEntry> buildTree()
{
    std::vector<MenuEntry> t;
    t.push_back(item("mnuFile", "&File", 0));
    t.push_back(item("mnuNew", "&New", 1, "Ctrl+N", "Create New Mission"));
    t.push_back(item("mnuOpen", "&Open...", 1, "Ctrl+O", "Open Mission File"));
    t.push_back(item("mnuFileSpc1", "-", 1));
    t.push_back(item("mnuSave", "Sa&ve...", 1, "Ctrl+S", "Save the Current Mission"));
    t.push_back(item("mnuSaveAs", "Sav&e As...", 1, "F12", "Save the Current Mission with a Different File Name"));
    t.push_back(hidden(item("mnudummy(0)", "-", 1)));
    // Makes mnudummy(1) to mnudummy(4) with captions File1 to File4. Each needs its own name,
    // because MenuModel keeps one item per name. They start hidden, and applyDesignState hides
    // them and resets these captions again.
    for (int i = 1; i <= 4; ++i) {
        MenuEntry e = hidden(item("", "", 1));
        e.name = QStringLiteral("mnudummy(%1)").arg(i);
        e.caption = QStringLiteral("File%1").arg(i);
        t.push_back(e);
    }
    t.push_back(item("mnuFileSpc3", "-", 1));
    t.push_back(item("mnuExit", "E&xit", 1, "", "Exit Editor"));

    t.push_back(item("mnuEdit", "&Edit", 0));
    // These start disabled, so they stay so until code calls setEnabled(true); applyDesignState
    // turns them off again.
    t.push_back(disabled(item("mnuCut", "Cu&t", 1, "Ctrl+X")));
    t.push_back(disabled(item("mnuCopy", "&Copy", 1, "Ctrl+C")));
    t.push_back(disabled(item("mnuPaste", "&Paste", 1, "Ctrl+V")));
    t.push_back(item("editb1", "-", 1));
    t.push_back(item("mnuDel", "&Delete", 1, "Del", "Delete Waypoint"));
    t.push_back(item("mnuClrPoints", "Clear &Points", 1, "", "Delete All Waypoints from current Path"));
    t.push_back(disabled(item("mnuClrMap", "Clear &Map", 1, "", "Delete All Paths")));

    t.push_back(item("mnuView", "&View", 0));
    // The four tab entries start unchecked, as checkable is called without its second argument.
    t.push_back(checkable(item("mnuSummary", "&Summary", 1, "", "Show Summary Tab")));
    t.push_back(checkable(item("mnuFormations", "&Formations", 1, "", "Show Formations Tab")));
    t.push_back(checkable(item("mnuGroundUnits", "&Ground Units", 1, "", "Show Ground Layout Tab")));
    t.push_back(checkable(item("mnuWaypoints", "&Waypoints", 1, "", "Show Waypoints Tab")));
    t.push_back(item("mnuViewSpace", "-", 1));
    // Carries two flags, so making it visible alone still leaves it disabled.
    t.push_back(hidden(disabled(item("mnuMap", "CFS Map", 1))));
    t.push_back(item("mnuAddAC", "&Aircrafts...", 1, "F5", "Add/Modify Aircraft records"));
    t.push_back(item("mnuGULayout", "Ground &Layouts...", 1, "F6", "Modify Ground Layout records"));
    t.push_back(item("mnuVspace", "-", 1));
    t.push_back(disabled(item("mnuMissions", "Missions Summary...", 1, "F2", "Show Summaries of Single Missions.")));
    t.push_back(disabled(item("mnuStationary", "&Stationary Types...", 1, "F3",
                              "Add Stationary Objects to the current Ground Layout ")));

    t.push_back(item("mnuTools", "&Tools", 0));
    t.push_back(item("mnuCompact", "&Compact Database", 1, "",
                     "As data is added/modified the database will grow and there will be a need to Compact it."));
    t.push_back(item("mnuMissDetail", "&Missions Summary", 1, "",
                     "Scan Mission Folder for *.mis and extract Summary Data to be viewed under [Views/Missions "
                     "Summary] Menu Option."));
    t.push_back(item("mnuspace", "-", 1));
    t.push_back(item("mnuoptions", "&Options", 1));
    // Depth 3 puts the next three entries under this one; the return to depth 2 at mnuAutoUpdate
    // ends the submenu.
    t.push_back(item("mnuACList", "AC List Size", 2));
    t.push_back(checkable(item("mnuACListNorm", "Normal", 3)));
    t.push_back(item("mnuACListInc", "Increase Size", 3));
    t.push_back(item("mnuACListDec", "Decrease Size", 3));
    t.push_back(checkable(item("mnuAutoUpdate", "Auto &Update", 2, "",
                               "Toggle Auto Update On/Off. When ON will automatically set the ATTACK DIRECTIVE  for "
                               "the group based on the AC selected.")));
    // The closing true belongs to checkable, not to item, so this entry starts checked.
    t.push_back(checkable(item("mnuDist", "Metric &Distance", 2, "",
                               "Toggle between Metric (Kilometer/Meters) and Imperial (Miles/Feet) for Speed and "
                               "Distances."),
                          true));
    t.push_back(item("mnuSound", "&Sound...", 2));
    t.push_back(item("mnuSndOn", "&Enabled", 3, "", "Toggle Sound On/Off"));
    t.push_back(item("mnuIncVol", "&Increase Volume", 3, "", "Increase Volume by 10%"));
    t.push_back(item("mnuDecVol", "&Decrease Volume", 3, "", "Decrease Volume by 10%"));
    t.push_back(checkable(item("mnuTooltips", "&Tooltips", 2, "", "Toggle Tooltips On/Off"), true));

    t.push_back(item("mnuWindows", "&Windows", 0));
    t.push_back(item("mnuHelp", "&Help", 0));
    t.push_back(item("mnuAbout", "&About...", 1));
    return t;
}

}  // namespace

const std::vector<MenuEntry>& MenuTree()
{
    // Built once, on the first call, and initialised only once even if threads race to it. Later
    // calls return the same vector, so MenuModel walks identical entries when it creates its items
    // and when it resets them.
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

}  // namespace plotar
