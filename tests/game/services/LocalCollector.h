// A real analytics collector on 127.0.0.1 for the tests: a Python HTTP server that keeps every request
// body it receives, one per line, and answers as its mode file says: "ok" ({"accepted": N}), "slow" (ok
// after three seconds), "garbage", "partial" (accepts one fewer), "redirect", "huge" (a 1 MiB answer) or
// "error" (status 500). It can be asked to listen on a given port, so a test can bring a dead address to
// life.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LocalProcess.h"
#include "support/TempDir.h"

namespace cqtest {

class LocalCollector {
public:
    explicit LocalCollector(const std::filesystem::path& folder, int port = 0) : _folder(folder) {
        static const char* kScript =
            "import http.server, json, os, sys, time\n"
            "folder = sys.argv[1]\n"
            "class H(http.server.BaseHTTPRequestHandler):\n"
            "    def log_message(self, *a): pass\n"
            "    def answer(self, status, body, extra=()):\n"
            "        self.send_response(status)\n"
            "        for k, v in extra: self.send_header(k, v)\n"
            "        self.send_header('Content-Length', str(len(body)))\n"
            "        self.end_headers()\n"
            "        self.wfile.write(body)\n"
            "    def do_POST(self):\n"
            "        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))\n"
            "        with open(os.path.join(folder, 'mode')) as f: mode = f.read().strip()\n"
            "        with open(os.path.join(folder, 'received'), 'ab') as f: f.write(body + b'\\n')\n"
            "        try: n = len(json.loads(body)['events'])\n"
            "        except Exception: n = -1\n"
            "        if mode == 'slow': time.sleep(3); mode = 'ok'\n"
            "        if mode == 'ok': self.answer(200, json.dumps({'accepted': n}).encode())\n"
            "        elif mode == 'partial': self.answer(200, json.dumps({'accepted': n - 1}).encode())\n"
            "        elif mode == 'garbage': self.answer(200, b'{\"accepted\": ')\n"
            "        elif mode == 'redirect': self.answer(302, b'', [('Location', 'http://127.0.0.1:1/')])\n"
            "        elif mode == 'huge': self.answer(200, b' ' * 1048576 + json.dumps({'accepted': n}).encode())\n"
            "        else: self.answer(500, b'')\n"
            "s = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), H)\n"
            "print(s.server_address[1], flush=True)\n"
            "s.serve_forever()\n";
        SetMode("ok");
        _pid = StartPython(kScript, {folder.string(), std::to_string(port)}, _port);
        if (_port == 0) throw std::runtime_error("the test collector did not start");
    }
    ~LocalCollector() { StopChild(_pid); }
    LocalCollector(const LocalCollector&) = delete;
    LocalCollector& operator=(const LocalCollector&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
    // Renamed into place: a request arriving meanwhile reads the old mode or the new, never an empty file.
    void SetMode(const std::string& mode) {
        WriteFile(_folder / "mode.next", mode);
        std::filesystem::rename(_folder / "mode.next", _folder / "mode");
    }
    // Every request body received so far, parsed (null for a body that is not JSON).
    std::vector<nlohmann::json> Received() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(_folder / "received");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace cqtest
