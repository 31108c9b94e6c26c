#include "fpc_toolchain.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace pw::test {

namespace fs = std::filesystem;

std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (char ch : text) {
    if (ch == '\'')
      out += "'\\''";
    else
      out += ch;
  }
  return out + "'";
}

std::string ShellOutput(const std::string& command) {
  std::string out;
#ifndef _WIN32
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
#endif
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::vector<std::string>> LclUnitFolders(std::string_view widgetset) {
  if (std::system("fpc -iV >/dev/null 2>&1") != 0) return std::nullopt;
  const std::string target = ShellOutput("fpc -iTP") + "-" + ShellOutput("fpc -iTO");
  std::error_code ec;
  for (const fs::path root : {"/usr/lib/lazarus", "/usr/share/lazarus"}) {
    for (const auto& version : fs::directory_iterator(root, ec)) {
      fs::path lcl = version.path() / "lcl" / "units" / target;
      fs::path utils = version.path() / "components" / "lazutils" / "lib" / target;
      if (fs::exists(lcl / "forms.ppu") && fs::exists(lcl / widgetset / "interfaces.ppu") &&
          fs::exists(utils / "lazutf8.ppu"))
        return std::vector<std::string>{lcl.string(), (lcl / widgetset).string(), utils.string()};
    }
  }
  return std::nullopt;
}

std::vector<int> RunAll(const std::vector<std::string>& commands) {
  std::vector<int> statuses(commands.size(), -1);
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < commands.size(); i = next++)
      statuses[i] = std::system(commands[i].c_str());
  };
  unsigned count = std::max(2u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  return statuses;
}

void CompileAll(std::vector<CompileJob>& jobs, const std::vector<std::string>& folders,
                std::string_view options) {
  const std::string standIns = PANELWRIGHT_SOURCE_DIR "/tests/generate/fpc";
  std::vector<std::string> commands;
  for (const CompileJob& job : jobs) {
    std::string command = "fpc -Mdelphi -vw ";
    command += options;
    for (const std::string& folder : folders) command += " -Fu" + ShellQuoted(folder);
    command += " -Fu" + ShellQuoted(standIns) + " -FU" +
               ShellQuoted(job.source.parent_path().string()) + " -FE" +
               ShellQuoted(job.source.parent_path().string()) + " " +
               ShellQuoted(job.source.string()) + " >" + ShellQuoted(job.log.string()) + " 2>&1";
    commands.push_back(std::move(command));
  }
  std::vector<int> statuses = RunAll(commands);
  for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i].status = statuses[i];
}

}  // namespace pw::test
