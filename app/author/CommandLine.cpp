/*
 * Turns an author command's arguments into a Request, stopping at the first thing wrong. One pass
 * splits each option from its value, checks the name against what the Command takes and stores the
 * value; the resources folder itself is examined after that pass. An empty result lets the caller
 * go on, while a held number, 0 included, is an exit code.
 */
#include "app/author/CommandLine.h"

#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"

namespace game::author {

std::optional<int> ReadCommandLine(const Command& command, const std::vector<std::string>& args,
                                   Request& request, std::ostream& out, std::ostream& err) {
  const std::string prefix = "amourette " + std::string(command.name) + ": ";
  const auto bad = [&](const std::string& message) {
    err << prefix << message << "\n" << command.usage;
    return kBadCommandLine;
  };
  const auto takes = [&](const std::string& option) {
    return option == "--resources" || (command.takesLanguage && option == "--language") ||
           (command.takesOutput && (option == "-o" || option == "--output"));
  };
  // Request::language starts out as "_usa", so its value cannot tell whether the option was given;
  // this flag can.
  bool languageGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << command.usage;
      return 0;
    }
    std::optional<std::string> value;
    // The split is at the first '=', so --resources=a=b gives the value "a=b". Short options are
    // not split: "-o=x" stays whole and is unknown.
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (!takes(arg)) return bad("unknown argument '" + args[i] + "'");
    if (!value) {
      if (i + 1 >= args.size()) return bad(arg + " needs a value");
      // Moving i past the value keeps it from being read as an option, even when it is "--help".
      value = args[++i];
    }
    if (value->empty()) return bad(arg + " needs a value, not an empty text");
    if (arg == "--resources") {
      if (request.overlay) return bad("--resources given twice");
      request.overlay = *value;
    } else if (arg == "--language") {
      if (languageGiven) return bad("--language given twice");
      if (!GlobalVariables::IsLanguageCode(*value))
        return bad("--language: '" + *value + "' is not a language code of the game (as _usa)");
      languageGiven = true;
      request.language = *value;
    } else {
      if (request.output) return bad(arg + " given twice");
      request.output = *value;
    }
  }
  if (request.overlay) {
    // Examined after the loop, so a --help later on the line still wins over an unreadable folder.
    const std::string problem = engine::Resources::FolderProblem(*request.overlay);
    if (!problem.empty()) {
      err << prefix << "--resources: '" << request.overlay->string() << "' " << problem << "\n";
      return kBadCommandLine;
    }
  }
  return std::nullopt;
}

}  // namespace game::author
