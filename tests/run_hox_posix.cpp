// Run and HomeDirectory on POSIX: posix_spawn with the output in files.
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/run_hox.h"

namespace hox::e2e {

namespace {

// The pointers borrow from v, which must stay alive and unchanged until the spawn. The closing
// null marks the end of argv or envp.
std::vector<char*> CStrings(const std::vector<std::string>& v) {
  std::vector<char*> out;
  for (const auto& s : v) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

Outcome Run(const Invocation& inv) {
  // A write to a pipe nobody reads ends a POSIX process with SIGPIPE instead.
  if (inv.stdout_unread) throw std::invalid_argument("an unread standard output needs Windows");
  TempDir io;
  const auto out_path =
      inv.stdout_path.empty() ? io / "stdout" : std::filesystem::path(inv.stdout_path);
  const auto err_path = io / "stderr";

  std::vector<std::string> argv = inv.prefix;
  // With a prefix, argv[0] is the wrapper and the program is one of its arguments.
  argv.push_back(inv.program.empty() ? HoxBinary() : inv.program);
  argv.insert(argv.end(), inv.args.begin(), inv.args.end());

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // With stdout_read_only, descriptor 1 is open but each write to it fails with EBADF.
  posix_spawn_file_actions_addopen(
      &actions, 1, out_path.c_str(),
      inv.stdout_read_only ? O_RDONLY | O_CREAT : O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  auto cargv = CStrings(argv);
  auto cenv = CStrings(inv.env);
  pid_t pid;
  const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);

  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Outcome o;
  // A child ended by SIGKILL, signal 9, gives 137.
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  // io deletes its files on return, so they are read here. A caller's own stdout_path is left for
  // the caller to read.
  if (inv.stdout_path.empty()) o.out = ReadBytes(out_path);
  o.err = ReadBytes(err_path);
  return o;
}

std::optional<std::vector<std::string>> PrivateMounts(
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& binds) {
  // Probed once per process; later calls reuse the answer.
  static const bool can = std::system("/usr/bin/unshare -Urm /bin/true >/dev/null 2>&1") == 0;
  if (!can) return std::nullopt;
  // Pairs up to "--", then the command; a mount that fails ends the run with 125.
  std::vector<std::string> prefix = {
      "/usr/bin/unshare",
      "-Urm",
      "/bin/sh",
      "-c",
      "while [ \"$1\" != -- ]; do /usr/bin/mount --bind \"$1\" \"$2\" || exit 125; shift 2; "
      "done; shift; exec \"$@\"",
      "sh"};
  // For the pair /tmp/e and /etc the shell gets "/tmp/e /etc --" and then the command. It mounts,
  // shifts the pair away, drops "--" and becomes the command through exec, so the exit status is
  // the command's own.
  for (const auto& [source, target] : binds) {
    prefix.push_back(Utf8(source));
    prefix.push_back(Utf8(target));
  }
  // Needed even without pairs, since the shell loop looks for it to stop.
  prefix.emplace_back("--");
  return prefix;
}

std::filesystem::path HomeDirectory() {
  const passwd* pw = getpwuid(getuid());
  if (pw == nullptr) throw std::runtime_error("no account for this user id");
  // Copied into the path, as a later getpwuid call may overwrite the entry.
  return pw->pw_dir;
}

}  // namespace hox::e2e
