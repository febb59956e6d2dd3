/*
 * Builds the page's handlers around one shared name dialog and one shared path preview, which are
 * made first, and joins the handlers' connections into one set.
 */
#include "editor/formations.h"

namespace plotar {

FormationsPage::FormationsPage(App& app, std::function<void(int path)> showPath)
    : names(app), preview(app, std::move(showPath)), groups(app, names, preview), pilots(app, names),
      paths(app, preview), groupView(app, preview)
{
}

Connections FormationsPage::wire()
{
    Connections c;
    c += names.wire();
    c += groups.wire();
    c += pilots.wire();
    c += paths.wire();
    c += groupView.wire();
    return c;
}

}  // namespace plotar
