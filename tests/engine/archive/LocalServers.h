// Real peers for transfer tests, all on 127.0.0.1 at a free port: a Python HTTP server over a folder,
// and a socket that takes connections and never answers (the kernel completes the handshake, nobody
// reads the request). Header-only so that the game's asset tests use the same ones.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "support/LocalProcess.h"

namespace cqtest {

class HttpServer {
public:
    explicit HttpServer(const std::string& folder) {
        static const char* kScript =
            "import functools, http.server, sys\n"
            "class H(http.server.SimpleHTTPRequestHandler):\n"
            "    def log_message(self, *a): pass\n"
            "h = functools.partial(H, directory=sys.argv[1])\n"
            "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
            "print(s.server_address[1], flush=True)\n"
            "s.serve_forever()\n";
        _pid = StartPython(kScript, {folder}, _port);
        if (_port == 0) throw std::runtime_error("the HTTP test server did not start");
    }
    ~HttpServer() { Stop(); }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return _port; }
    // The address of a path under the served folder.
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
    }

private:
    void Stop() { StopChild(_pid); }
    pid_t _pid = -1;
    int _port = 0;
};

class SilentServer {
public:
    SilentServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 16) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("the silent test server did not start");
        _port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(_fd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
    }

private:
    int _fd = -1;
    int _port = 0;
};

}  // namespace cqtest
