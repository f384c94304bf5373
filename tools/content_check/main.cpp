// content_check <resources dir> [<source dir>]: checks every packaged data document, in
// every language, against the authoring rules the game relies on and, given the source
// folder, that the code names every key of the language tables and no key they lack.
// Prints one line per violation and exits non-zero when there is any.
#include "ContentChecks.h"

#include "framework/data/DataManager.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace {

// The parsers need a data directory (the "GlobalData" group is a persisted one); a private
// temporary one keeps the check from touching a player's saves.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "content_check-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: content_check <resources dir> [<source dir>]\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string sources = argc == 3 ? argv[2] : "";
    std::error_code ec;
    for (const std::string& folder : { root, sources })
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "content_check: '%s' is not a folder\n", folder.c_str());
            return 2;
        }
    ScratchDirectory scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "content_check: cannot create a temporary folder\n");
        return 2;
    }
    // Parser errors are collected and printed in the checker's own format instead.
    spdlog::set_level(spdlog::level::off);

    ContentCheck::Report report;
    ContentCheck::Summary summary;
    {
        Engine::RuntimeConfig config;
        config.dataDir = scratch.path();
        config.resourceRoot = root;
        Engine::Runtime runtime(config);
        auto* manager = Engine::GameObject::Create("DataManager")->AddComponent<TernFramework::Core::DataManager>();
        TernFramework::Core::DataManager::instance = manager;
        manager->Create();
        manager->CreateGroup(GlobalDataGroup::Name, true);
        summary = ContentCheck::RunAll(report);
        if (!sources.empty())
            summary.sourceFiles = ContentCheck::CheckKeyUse(report, sources);
    }

    for (const std::string& line : report.lines())
        std::printf("%s\n", line.c_str());
    std::printf("%s",
        fmt::format("content_check: {0} questions ({1} two-board, {2} three-board), {3} of {4} languages "
                    "with both question documents, {5} + {6} levels, {7} roles, {8} names, {9} keys, "
                    "{12} clips; {13}{10} violation{11}\n",
            summary.questions, summary.twoBoard, summary.threeBoard, summary.languagesComplete,
            ContentCheck::kLanguages.size(), summary.levelsDefault, summary.levelsOther, summary.roles, summary.names,
            summary.keys, report.lines().size(), report.lines().size() == 1 ? "" : "s", summary.clips,
            sources.empty() ? std::string()
                            : fmt::format("keys checked against {0} source files; ", summary.sourceFiles))
            .c_str());
    return report.lines().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
