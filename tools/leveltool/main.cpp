// leveltool: checks, draws, makes and charts Quillmere's level files.
//   leveltool validate FILE|DIR...
//   leveltool preview FILE --out PNG [--seed N] [--resources DIR]
//   leveltool generate [--levels A-B] --out DIR [--seed N] [--ease FILE]
//   leveltool curve --table FILE --out DIR
//   leveltool kinds

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/levelkit/level_generator.h"
#include "tools/leveltool/leveltool_commands.h"
#include "tools/leveltool/tool_args.h"

namespace {

// A level range option: "A-B" or "N" within 1-360.
CLI::Validator levelRange() {
    // CLI11 reads an empty return as acceptance and any other text as the error message. The
    // option's text is left as typed, so main() has to parse it a second time once the command is
    // known.
    return CLI::Validator(
        [](std::string& text) {
            return parseLevelRange(text, 1, 360) ? std::string() : std::string("needs A-B within 1-360");
        },
        "A-B");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Checks, draws, makes and charts Quillmere's level files.", "leveltool");
    // Set before any subcommand or option is added, because CLI11 copies these defaults into each
    // one as it is created. With TakeLast, "--seed 1 --seed 2" gives 2 instead of an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_version_flag("--version", std::string("leveltool ") + QUILLMERE_VERSION);
    app.require_subcommand(1);

    // The options hold references to these locals and parse() fills them in, so they must outlive
    // the parse and be read only after it.
    std::vector<std::string> paths;
    CLI::App* validate = app.add_subcommand("validate", "report what is wrong with level files");
    validate->add_option("FILE|DIR", paths, "level files, or folders of levelDataN.json files")->required();

    PreviewOptions preview;
    CLI::App* previewCommand = app.add_subcommand("preview", "the level as the game shows it, as a PNG");
    previewCommand->add_option("FILE", preview.file, "the level file")->required();
    previewCommand->add_option("--out", preview.out, "the PNG to write")->type_name("PNG")->required();
    previewCommand->add_option("--seed", preview.seed, "seed of the game's random engine")->capture_default_str();
    previewCommand->add_option("--resources", preview.resources, "the generated resources the game loads")
        ->type_name("DIR");

    GenerateOptions generate;
    // Assigned before --seed is added, since capture_default_str() records the value at that
    // moment for the help text.
    generate.seed = levels::kLevelSeed;
    std::string levels = "1-360";
    CLI::App* generateCommand = app.add_subcommand("generate", "make level files from the planet recipes");
    generateCommand->add_option("--levels", levels, "the levels to make")->check(levelRange())->capture_default_str();
    generateCommand->add_option("--out", generate.out, "the folder to write them into")->type_name("DIR")->required();
    generateCommand->add_option("--seed", generate.seed, "seed of the generator")->capture_default_str();
    generateCommand->add_option("--ease", generate.ease, "the eased levels (default: DIR/ease.tsv, if there is one)")
        ->type_name("FILE");

    CurveOptions curve;
    CLI::App* curveCommand = app.add_subcommand("curve", "chart the difficulty table, one PNG a planet");
    curveCommand->add_option("--table", curve.table, "the difficulty table (difficulty.tsv)")
        ->type_name("FILE")
        ->required();
    curveCommand->add_option("--out", curve.out, "the folder for the charts")->type_name("DIR")->required();

    CLI::App* kinds = app.add_subcommand("kinds", "the values a level file's grid may hold");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // Success derives from ParseError, so this handler must come first; otherwise a plain
        // --help would end as a usage error with exit code 2.
        return app.exit(e);  // --help or --version, on stdout
    } catch (const CLI::ParseError& e) {
        // Subcommands recognised before the failure are still listed, so the message can name the
        // command and point to its own help.
        const std::vector<CLI::App*> given = app.get_subcommands();
        const std::string name = given.empty() ? "leveltool" : "leveltool " + given.front()->get_name();
        const std::vector<std::string> extra = app.remaining(true);
        if (argc < 2) {
            std::fputs(app.help().c_str(), stderr);
        } else if (given.empty() && !extra.empty()) {
            std::fprintf(stderr, "leveltool: unknown command '%s'; see leveltool --help\n", extra.front().c_str());
        } else if (dynamic_cast<const CLI::ExtrasError*>(&e) && !extra.empty()) {
            // The first leftover argument decides the wording: "leveltool kinds --fast" reports
            // "leveltool kinds: unknown option '--fast'", while "leveltool kinds fast" reports an
            // unexpected argument.
            const std::string& first = extra.front();
            std::fprintf(stderr, "%s: %s '%s'; see %s --help\n", name.c_str(),
                         first.rfind('-', 0) == 0 ? "unknown option" : "unexpected argument", first.c_str(),
                         name.c_str());
        } else {
            std::fprintf(stderr, "%s: %s; see %s --help\n", name.c_str(), e.what(), name.c_str());
        }
        // Usage errors give 2, which keeps them apart from the 1 that validate returns for files
        // with errors.
        return 2;
    }
    if (*validate) return runValidate(paths);
    if (*previewCommand) return runPreview(preview);
    if (*generateCommand) {
        // The dereference relies on levelRange() having accepted this text with the same bounds,
        // or on the default "1-360". Change the limits in both places together, since a narrower
        // range here could dereference an empty optional.
        generate.levels = *parseLevelRange(levels, 1, 360);
        return runGenerate(generate);
    }
    if (*curveCommand) return runCurve(curve);
    if (*kinds) return runKinds();
    // require_subcommand(1) means one of the tests above matches; a new subcommand without its own
    // line there would end here.
    return 2;
}
