#pragma once
// The level tool's commands; each takes its parsed options and returns the
// exit status (0 done, 1 problems found; bad arguments, 2, stop the parser).

#include <string>
#include <utility>
#include <vector>

struct PreviewOptions {
    std::string file;
    std::string out;
    long seed = 1;
    std::string resources;
};

struct GenerateOptions {
    std::pair<int, int> levels{1, 360};
    std::string out;
    long seed = 0;
    std::string ease;  // empty: OUT/ease.tsv, if there is one
};

struct CurveOptions {
    std::string table;
    std::string out;
};

int runValidate(const std::vector<std::string>& paths);
int runPreview(const PreviewOptions& options);
int runGenerate(const GenerateOptions& options);
int runCurve(const CurveOptions& options);
int runKinds();
