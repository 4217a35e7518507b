#include "app/script_runner.h"

#include "app/state_line.h"

int runScript(eng::HeadlessRunner& runner, const std::vector<ScriptCommand>& commands, std::ostream& out) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Tap:
                runner.touchDown(c.point);
                runner.touchUp(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Down:
                runner.touchDown(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Move:
                runner.touchMove(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Up:
                runner.touchUp(c.point);
                runner.stepFrames(1);
                break;
            case Kind::KeyBack:
                runner.keyBack();
                runner.stepFrames(1);
                break;
            case Kind::Frames:
                runner.stepFrames(c.frames);
                break;
            case Kind::Seconds:
                runner.stepSeconds(c.seconds);
                break;
            case Kind::State:
                out << currentStateLine() << '\n' << std::flush;
                break;
        }
    }
    return 0;
}
