#include "editor/formations.h"

namespace plotar {

FormationsPage::FormationsPage(App& app, std::function<void(int path)> showPath)
    : names(app), preview(app, std::move(showPath)), groups(app, names, preview), pilots(app, names)
{
}

Connections FormationsPage::wire()
{
    Connections c;
    c += names.wire();
    c += groups.wire();
    c += pilots.wire();
    return c;
}

}  // namespace plotar
