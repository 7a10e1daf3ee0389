// Uploading a folder of 50 files, 20 MB in all, to a loopback FTP server (the system's Python FTP
// server library): the program's session, as publishing drives it, against curl uploading the
// same files to the same server in the same run, both in active mode over one control connection.
// Target: the session within 1.5 times curl's time.
#include "foundation/FileReference.h"
#include "net/FTPDataConnection.h"
#include "net/FTPSession.h"
#include "net/InternetSession.h"
#include "platform/kernel/KernelTesting.h"
#include "ui/AppMain.h"
#include "ui/ProgressRange.h"

#include "LoopbackFTPServer.h"
#include "Ratio.h"

#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kFiles = 50;
constexpr size_t kFileSize = (20u << 20) / kFiles;

// The start-up folder with the standard palette (the progress dialog draws with it), the main
// window handing socket notifications on, and the files to upload in "c:\plume\upload".
std::filesystem::path Prepare()
{
    pw::platform::testing::SetStartupFolder("c:\\plume");
    std::filesystem::path plume = std::filesystem::path(pw::platform::testing::DriveRoot()) / "plume";
    std::filesystem::create_directories(plume / "Data");
    std::filesystem::copy_file(PW_STANDARD_PALETTE, plume / "Data" / "standard.pal",
        std::filesystem::copy_options::overwrite_existing);
    pw::ui::CreateMainWindow(nullptr);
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

void Settle(FTPSession& session, ProgressRange& range)
{
    while (!session.DoTransfer())
        range.Advance(0);
}

// As publishing uploads, inside one progress range.
void UploadFolder(const pw::net::tests::LoopbackFTPServer& server, const char* folder)
{
    ProgressRange range(kFiles + 2, String("Publishing"));
    SmartPtr<FTPSession> session(new FTPSession(SmartPtr<InternetSession>(new InternetSession(String("127.0.0.1"))),
        String("kid"), String("secret"), server.Port()));
    Settle(*session.Get(), range);
    session->SetDirectory(String(folder), true);
    Settle(*session.Get(), range);
    for (int i = 0; i < kFiles; ++i) {
        range.Advance(1);
        std::string name = "file" + std::to_string(i) + ".jpg";
        session->SendFile(FileReference(("c:\\plume\\upload\\" + name).c_str()), String(name.c_str()), true, 2);
        Settle(*session.Get(), range);
    }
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
        std::string curl = "curl -s -P 127.0.0.1 --ftp-create-dirs -T '{" + files + "}' ftp://kid:secret@127.0.0.1:"
            + std::to_string(server->Port()) + "/curl/";
        return bench::Sides {
            [server] {
                UploadFolder(*server, "program");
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
