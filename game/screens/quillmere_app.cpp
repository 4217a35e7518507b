/*
 * Prepares the window, file search paths, screen frame and key focus, then starts the first scene,
 * and stops or restarts the frame loop as the app leaves or returns. The scene comes last because
 * its page is built from a context whose frame must already be set.
 */
#include "game/screens/quillmere_app.h"

#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "engine/ui/key_focus.h"
#include "game/screens/loading_page.h"

namespace {
const eng::Size kDesignSize{768, 1165};
}

void QuillmereApp::launched() {
    eng::Stage& stage = eng::sharedStage();
    // A view that already exists is kept.
    if (!stage.hasView()) stage.openView("Quillmere");
    eng::sharedFiles().addSearchPath("spine");
    eng::sharedFiles().addSearchPath("Locked");
    stage.setDesignResolution(kDesignSize);
    context_.frame.initialize();
    context_.frame.setDesignRect(kDesignSize);
    // The interval is in seconds, giving sixty frames each second.
    stage.setFrameInterval(1.0 / 60);
    stage.setDesignResolution(kDesignSize);
    eng::sharedKeyFocus().install("focus_ring.png");
    stage.runScene(LoadingPage::createScene(context_));
}

// Only the frame loop stops; music and game state are left as they are.
void QuillmereApp::enteredBackground() { eng::sharedStage().stopLoop(); }

void QuillmereApp::enteredForeground() { eng::sharedStage().startLoop(); }
