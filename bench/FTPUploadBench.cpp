// Uploading a folder of 50 files, 20 MB in all, to a loopback FTP server (the system's Python FTP
// server library): the program's session, as publishing drives it, against curl uploading the
// same files to the same server in the same run, both in active mode over one control connection.
// Both sides are whole processes started through the shell (the program's side is pw_ftp_upload),
// so each pays for its start-up as the other does. Target: the session within 1.5 times curl's time.
#include "platform/kernel/KernelTesting.h"

#include "LoopbackFTPServer.h"
#include "Ratio.h"
#include "StartupFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kFiles = 50;
constexpr size_t kFileSize = (20u << 20) / kFiles;

// The start-up folder with the standard palette (the progress dialog draws with it) and the files
// to upload in "c:\plume\upload".
std::filesystem::path Prepare()
{
    std::filesystem::path plume = bench::ProvideStartupFolder();
    std::filesystem::path upload = plume / "upload";
    std::filesystem::create_directories(upload);
    std::mt19937 generator(7);
    std::string bytes(kFileSize, '\0');
    for (int i = 0; i < kFiles; ++i) {
        for (char& c : bytes)
            c = static_cast<char>(generator());
        std::ofstream(upload / ("file" + std::to_string(i) + ".jpg"), std::ios::binary) << bytes;
    }
    return upload;
}

// Throws when the folder's last file did not arrive whole.
void CheckArrived(const pw::net::tests::LoopbackFTPServer& server, const char* folder)
{
    std::string last = "file" + std::to_string(kFiles - 1) + ".jpg";
    std::error_code missing;
    if (std::filesystem::file_size(server.Root() / folder / last, missing) != kFileSize)
        throw bench::Failure("an upload did not arrive whole");
}

[[maybe_unused]] const bool uploadAgainstCurl = bench::Compare(
    "UploadAgainstCurl", { 1.5, 0, true },
    [] {
        setenv("PLUMEWRIGHT_BACKEND", "headless", 0);
        std::filesystem::path upload = Prepare();
        auto server = std::make_shared<pw::net::tests::LoopbackFTPServer>();
        if (!server->Problem().empty())
            throw bench::Failure(server->Problem());
        std::string files;
        for (int i = 0; i < kFiles; ++i) {
            if (i > 0)
                files += ',';
            files += (upload / ("file" + std::to_string(i) + ".jpg")).string();
        }
        std::string program = std::string(PW_FTP_UPLOAD_TOOL) + " '" + pw::platform::testing::DriveRoot() + "' "
            + std::to_string(server->Port()) + " program " + std::to_string(kFiles);
        std::string curl = "curl -s -P 127.0.0.1 --ftp-create-dirs -T '{" + files + "}' ftp://kid:secret@127.0.0.1:"
            + std::to_string(server->Port()) + "/curl/";
        return bench::Sides {
            [server, program] {
                if (std::system(program.c_str()) != 0)
                    throw bench::Failure("pw_ftp_upload failed");
                CheckArrived(*server, "program");
            },
            [server, curl] {
                if (std::system(curl.c_str()) != 0)
                    throw bench::Failure("curl failed");
                CheckArrived(*server, "curl");
            },
        };
    },
    [](benchmark::internal::Benchmark* side) { side->Unit(benchmark::kMillisecond)->Iterations(1); });

} // namespace
