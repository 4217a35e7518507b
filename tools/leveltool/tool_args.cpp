#include "tools/leveltool/tool_args.h"

#include <algorithm>
#include <charconv>

namespace {

bool toLong(const std::string& text, long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<std::string> ToolArgs::option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

long ToolArgs::number(const std::string& name, long fallback) {
    auto v = option(name);
    if (!v) return fallback;
    long n = 0;
    if (!toLong(*v, n)) error = "--" + name + " needs a whole number";
    return n;
}

std::pair<int, int> ToolArgs::range(const std::string& name, std::pair<int, int> fallback, int lo, int hi) {
    auto v = option(name);
    if (!v) return fallback;
    const size_t dash = v->find('-');
    long a = 0, b = 0;
    const bool ok = dash == std::string::npos ? toLong(*v, a) && (b = a, true)
                                              : toLong(v->substr(0, dash), a) && toLong(v->substr(dash + 1), b);
    if (!ok || a < lo || b > hi || a > b)
        error = "--" + name + " needs A-B within " + std::to_string(lo) + "-" + std::to_string(hi);
    return {int(a), int(b)};
}

ToolArgs parseToolArgs(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    ToolArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.words.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            out.error = "unknown option '" + a + "'";
            return out;
        }
        if (i + 1 >= args.size()) {
            out.error = a + " needs a value";
            return out;
        }
        out.options[name] = args[++i];
    }
    return out;
}
