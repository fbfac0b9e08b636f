#pragma once

#include <QString>

namespace tessera {

// Brings the installed content into a user's folder, at every start of an installed
// program. What the folder lacks is copied. The files the program only reads (texts,
// help, templates, covers) follow the installed ones when an update changes them, or the
// program would meet texts of its previous version. What the person makes his own (the
// default parameters, the sample books he studies, backup/ and t_users/) is copied once
// and never overwritten. False when something could not be copied; the rest is done.
bool syncInstalledContent(const QString& contentDir, const QString& userDir);

} // namespace tessera
