// A printout handed to the print server as one job, and the server's answer read.
#include <dlfcn.h>

#include <QPageSize>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/detail/PrintPages.h"

namespace platform::detail {

namespace {

// The print server's client library, opened at the first printout: Qt finds
// the printers through it too, but says nothing when a job is refused, so the
// document is handed over here and the server's answer read.
struct PrintServerClient {
    struct Option {  // a job option as the library takes it: name and value
        const char* name;
        const char* value;
    };
    using PrintFile = int (*)(const char* queue, const char* file, const char* title, int optionCount, Option* options);
    using LastError = const char* (*)();
    PrintFile printFile = nullptr;
    LastError lastError = nullptr;

    static const PrintServerClient& get() {
        static const PrintServerClient client = [] {
            PrintServerClient c;
            if (void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
                c.printFile = reinterpret_cast<PrintFile>(dlsym(library, "cupsPrintFile"));
                c.lastError = reinterpret_cast<LastError>(dlsym(library, "cupsLastErrorString"));
            }
            return c;
        }();
        return client;
    }
};

}  // namespace

// Sends the pages to the queue as one PDF job under the title; false, with the server's reason, when it is refused.
bool printOnQueue(const QPrinterInfo& info, const std::vector<Page>& pages, const std::string& title,
                  std::string& error) {
    const std::string printerName = info.printerName().toStdString();
    const PrintServerClient& client = PrintServerClient::get();
    if (!client.printFile) {
        error = "the print server cannot be reached.";
        return false;
    }
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        error = "no temporary file could be made for the printer.";
        return false;
    }
    const std::string path = folder.filePath(QStringLiteral("printout.pdf")).toStdString();
    // The sheets are the queue's default paper (the locale's when it names none).
    const QPageSize queuePaper = info.defaultPageSize();
    if (!writePdfFile(path, pages, title, error, queuePaper.isValid() ? queuePaper : localePageSize())) return false;
    // A queue's instance ("queue/instance") prints on its queue.
    const std::string queue = printerName.substr(0, printerName.find('/'));
    if (client.printFile(queue.c_str(), path.c_str(), title.c_str(), 0, nullptr) > 0) return true;
    const char* reason = client.lastError ? client.lastError() : nullptr;
    error = "the printer " + printerName + " refused the job" +
            (reason && *reason ? std::string(" (") + reason + ")" : "") + ".";
    return false;
}

}  // namespace platform::detail
