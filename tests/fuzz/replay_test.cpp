// The fuzz targets' committed inputs (fuzz/corpus/TARGET: seeds and the inputs of faults found
// and mended) replayed through the targets' own entries, so that the ordinary test run keeps
// them passing. An entry aborts on the first broken invariant, naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int telnet_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int serial_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int session_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int session_fuzz_init(int* argc, char*** argv);
extern "C" int stream_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int replay_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int script_fuzz_entry(const uint8_t* data, size_t size);
extern "C" int script_fuzz_init(int* argc, char*** argv);

namespace {

using Entry = int (*)(const uint8_t*, size_t);

// Replays every file of fuzz/corpus/target; returns how many there were.
size_t Replay(const std::string& target, Entry entry) {
  const std::filesystem::path dir = std::filesystem::path(ZVH_SOURCE_DIR) / "fuzz/corpus" / target;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fprintf(stderr, "replaying %s\n", f.c_str());  // an abort below names the input
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  return files.size();
}

TEST(FuzzReplay, TelnetLine) {
  EXPECT_GT(Replay("telnet", telnet_fuzz_entry), 0u);
}

TEST(FuzzReplay, SerialLine) {
  EXPECT_GT(Replay("serial", serial_fuzz_entry), 0u);
}

TEST(FuzzReplay, StreamScreens) {
  EXPECT_GT(Replay("stream", stream_fuzz_entry), 0u);
}

TEST(FuzzReplay, Replay) {
  EXPECT_GT(Replay("replay", replay_fuzz_entry), 0u);
}

TEST(FuzzReplay, Session) {
  char name[] = "fuzz_tests";
  char* args[] = {name, nullptr};
  int argc = 1;
  char** argv = args;
  session_fuzz_init(&argc, &argv);
  EXPECT_GT(Replay("session", session_fuzz_entry), 0u);
}

TEST(FuzzReplay, PlayerScript) {
  script_fuzz_init(nullptr, nullptr);  // a scratch folder of its own becomes the current one
  EXPECT_GT(Replay("script", script_fuzz_entry), 0u);
}

}  // namespace
