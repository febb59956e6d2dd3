#pragma once
// The descriptive name of an aircraft, from the "title=" line of its aircraft.cfg.

#include "state/app.h"

namespace plotar {

// The text after "title=" (any case) on the first line that holds it; empty when no line does.
// A file that cannot be read is reported in a message box and gives an empty text.
QString GetAircraftTitle(App& app, const QString& path);

}  // namespace plotar
