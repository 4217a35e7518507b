#include "game/screens/quillmere_app.h"

#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "game/platform/screen_frame.h"
#include "game/screens/loading_page.h"

namespace {
const eng::Size kDesignSize{768, 1165};
}

void QuillmereApp::launched() {
    eng::Stage& stage = eng::sharedStage();
    if (!stage.hasView()) stage.openView("Quillmere");
    eng::sharedFiles().addSearchPath("spine");
    eng::sharedFiles().addSearchPath("Locked");
    stage.setDesignResolution(kDesignSize);
    visibleFrame.initialize();
    visibleFrame.setDesignRect(kDesignSize);
    stage.setFrameInterval(1.0 / 60);
    stage.setDesignResolution(kDesignSize);
    stage.runScene(LoadingPage::createScene());
}

// Only the frame loop stops; music and game state are left as they are.
void QuillmereApp::enteredBackground() { eng::sharedStage().stopLoop(); }

void QuillmereApp::enteredForeground() { eng::sharedStage().startLoop(); }
