#pragma once

class QWebEngineProfile;

namespace tessera {

// What the embedded browser needs before the QApplication exists: shared OpenGL contexts,
// and no browser sandbox when the program runs as root (where the engine refuses to start
// with it). main() and the window tests call it first thing.
void prepareWebEngine();

// The one browser profile of the program's web windows, made at the first opening. It keeps
// nothing: no disk cache, no memory cache, no cookies or history on disk.
QWebEngineProfile& webProfile();

} // namespace tessera
