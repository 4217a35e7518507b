/*
 * Prepares the stage at launch and starts the loading scene, then stops and restarts the frame
 * loop as the app leaves and returns. The shared visible frame is initialized and given the design
 * size before the first scene is created, since screen layout code reads it.
 */
#include "game/screens/QuillmereApp.h"

#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/screens/Loading.h"

namespace {
const eng::Size kDesignSize{768, 1165};
}

void QuillmereApp::launched() {
    eng::Stage& stage = eng::sharedStage();
    if (!stage.hasView()) stage.openView("Quillmere");
    eng::sharedFiles().addSearchPath("spine");
    eng::sharedFiles().addSearchPath("Locked");
    stage.setDesignResolution(kDesignSize);
    g_visibleframeRect.initialize();
    g_visibleframeRect.setDesignRect(kDesignSize);
    stage.setFrameInterval(1.0 / 60);
    stage.setDesignResolution(kDesignSize);
    stage.runScene(Loading::createScene());
}

// Only the frame loop stops; music and game state are left as they are.
void QuillmereApp::enteredBackground() { eng::sharedStage().stopLoop(); }

void QuillmereApp::enteredForeground() { eng::sharedStage().startLoop(); }
