// The file safety under every writer: which names are one file, what may be replaced or
// emptied, and that a replaced file keeps its owner. The ownership cases need the
// superuser (as the CI runs): a file of another user is made with chown.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "workspace/safe_file.h"
#include "workspace/same_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

std::optional<workspace::ReplaceFailure> Replace(
    const std::string& name, const std::string& text,
    workspace::Durability durability = workspace::Durability::kToDisk) {
  return workspace::replace_file_contents(
      name,
      [&](std::FILE* out) -> std::optional<std::string> {
        if (std::fputs(text.c_str(), out) < 0) return "write failed";
        return std::nullopt;
      },
      durability);
}

// The names in the folder, to see that no temporary file was left.
std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

class SafeFileTest : public testsupport::KitTest {};

TEST_F(SafeFileTest, NamesThatLeadToOneFile) {
  WriteFileBytes(dir / "data.vds", "x");
  fs::create_hard_link(dir / "data.vds", dir / "hard.vds");
  fs::create_symlink("data.vds", dir / "soft.vds");
  fs::create_directory(dir / "sub");
  WriteFileBytes(dir / "other.vds", "x");
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"data.vds", "data.vds", true},
      {"data.vds", "./sub/../data.vds", true},
      {"data.vds", "hard.vds", true},  // one inode, two names
      {"data.vds", "soft.vds", true},
      {"data.vds", (dir / "data.vds").string(), true},
      {"new.csv", "sub/../new.csv", true},  // neither exists yet: by the full name
      {"new.csv", "sub/new.csv", false},
      {"data.vds", "other.vds", false},
      {"data.vds", "new.csv", false},
      {"/dev/null", "/dev/null", false},  // a device: writing there loses nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(workspace::same_file(c.a, c.b), c.same);
  }
  EXPECT_EQ(workspace::same_file_clash({{"the input", "data.vds"},
                                        {"the log", ""},
                                        {"the other", "other.vds"},
                                        {"the output", "hard.vds"}}),
            "the input data.vds and the output hard.vds are the same file");
  EXPECT_EQ(workspace::same_file_clash({{"the input", "data.vds"}, {"the output", "other.vds"}}),
            std::nullopt);
}

TEST_F(SafeFileTest, WhatCannotBeReplacedIsRefusedBeforeAnythingIsWritten) {
  WriteFileBytes(dir / "ro.vds", "kept");
  chmod("ro.vds", 0444);
  WriteFileBytes(dir / "LOG.OUT", "log");
  workspace::hold_output("the results log", "LOG.OUT");
  struct Case {
    std::string name;
    bool cannot_create;
    std::string reason;
  };
  const Case cases[] = {
      {"ro.vds", true, "Permission denied: read-only (0444)"},
      {"", true, "it names no file"},
      {".", true, "it names no file"},
      {"sub/", true, "it names no file"},
      {"..", true, "it names no file"},
      {"./LOG.OUT", false, "it is the results log LOG.OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<workspace::ReplaceFailure> failure = Replace(c.name, "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->cannot_create, c.cannot_create);
    EXPECT_EQ(failure->reason, c.reason);
  }
  EXPECT_EQ(ReadFileBytes(dir / "ro.vds"), "kept");
  EXPECT_EQ(ReadFileBytes(dir / "LOG.OUT"), "log");
  EXPECT_EQ(Entries(dir), 2u);
  workspace::release_output("the results log");
  EXPECT_FALSE(Replace("LOG.OUT", "new"));
}

TEST_F(SafeFileTest, OutputsOpenWithoutBlockingAndEmptyOnlyWhatTheyMay) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  fs::create_directory(dir / "folder");
  WriteFileBytes(dir / "ro.txt", "kept");
  chmod("ro.txt", 0444);
  WriteFileBytes(dir / "old.txt", "earlier\n");
  struct Case {
    std::string name;
    std::string reason;  // "" when it opens
  };
  const Case cases[] = {
      {"fifo", "it is a FIFO (a named pipe)"},  // no reader: a blocking open would hang
      {"folder", "it is a folder"},
      {"ro.txt", "Permission denied: read-only (0444)"},
      {"", "it names no file"},
      {"no/such/dir/x", "No such file or directory"},
      {"/dev/null", ""},
  };
  for (bool append : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (append ? " (append)" : ""));
      std::string reason;
      std::FILE* f = workspace::open_output_file(c.name, append, &reason);
      EXPECT_EQ(f != nullptr, c.reason.empty());
      EXPECT_EQ(reason, c.reason);
      if (f) std::fclose(f);
    }
  }
  // With a reader present the open would succeed: still refused.
  int reader = open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string reason;
  EXPECT_EQ(workspace::open_output_file("fifo", false, &reason), nullptr);
  EXPECT_EQ(reason, "it is a FIFO (a named pipe)");
  close(reader);
  EXPECT_EQ(ReadFileBytes(dir / "ro.txt"), "kept");

  std::FILE* f = workspace::open_output_file("old.txt", true, &reason);
  ASSERT_TRUE(f);
  std::fputs("more\n", f);
  std::fclose(f);
  EXPECT_EQ(ReadFileBytes(dir / "old.txt"), "earlier\nmore\n");
  f = workspace::open_output_file("old.txt", false, &reason);
  ASSERT_TRUE(f);
  std::fputs("new\n", f);
  std::fclose(f);
  EXPECT_EQ(ReadFileBytes(dir / "old.txt"), "new\n");
}

TEST_F(SafeFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another user";
  WriteFileBytes(dir / "theirs.vds", "theirs");
  ASSERT_EQ(chown("theirs.vds", kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod("theirs.vds", 0640), 0);
  ASSERT_FALSE(Replace("theirs.vds", "new"));
  struct stat st {};
  ASSERT_EQ(stat("theirs.vds", &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFileBytes(dir / "theirs.vds"), "new");
}

// Without the flush to disk (the report page) the file is put in place by an exchange of
// names: the same contents, mode and link handling, and no file left beside it.
TEST_F(SafeFileTest, WithoutTheFlushToDiskTheFileIsReplacedAlike) {
  const auto fast = workspace::Durability::kProcessOnly;
  ASSERT_FALSE(Replace("page.html", "first", fast));  // no file yet: a plain rename
  EXPECT_EQ(ReadFileBytes(dir / "page.html"), "first");
  ASSERT_EQ(chmod("page.html", 0640), 0);
  fs::create_symlink("page.html", dir / "link.html");
  const std::size_t before = Entries(dir);
  ASSERT_FALSE(Replace("page.html", "second", fast));
  ASSERT_FALSE(Replace("link.html", "third", fast));  // the link's target is replaced
  EXPECT_EQ(ReadFileBytes(dir / "page.html"), "third");
  EXPECT_TRUE(fs::is_symlink(dir / "link.html"));
  struct stat st {};
  ASSERT_EQ(stat("page.html", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir), before);  // the old file went with the temporary name
}

// A user who may write another user's file in a shared folder must not take it over by
// replacing it: the new file cannot be given back, so the old one stays.
TEST_F(SafeFileTest, AnotherUsersFileIsNotTakenOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to become another user";
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
  WriteFileBytes(dir / "shared.vds", "theirs");
  ASSERT_EQ(chown("shared.vds", kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod("shared.vds", 0666), 0);
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a third user, who may write the file but does not own it.
    if (setgid(kOtherGroup - 1) != 0 || setuid(kOtherUser - 1) != 0) _exit(10);
    std::optional<workspace::ReplaceFailure> failure = Replace("shared.vds", "mine");
    if (!failure) _exit(11);
    const std::string expected =
        "it belongs to user 65534, group 65534, and a new file could not be given back to "
        "them (Operation not permitted)";
    _exit(failure->reason == expected && !failure->cannot_create ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not change user, 11: replaced, 12: wrong reason";
  EXPECT_EQ(ReadFileBytes(dir / "shared.vds"), "theirs");
  struct stat st {};
  ASSERT_EQ(stat("shared.vds", &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(Entries(dir), 1u) << "the temporary file was left behind";
}

}  // namespace
