// A real WebDAV server for the cloud tests: Debian's nginx with its DAV modules on 127.0.0.1 at a free
// port, serving a folder of its own under /dav/ behind basic authentication (user "player", password
// "secret-pw"). It can be paused, killed and started again over the same folder.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/LocalProcess.h"
#include "support/TempDir.h"

namespace cqtest {

// Construction lays out the folder, writes the password file and nginx.conf, then forks nginx and
// returns once its port takes a connection. The port is chosen once and written into the
// configuration, so Kill followed by Start brings the server back at the same Url with its
// documents kept. The methods share _pid, which is positive while there is a child to signal and
// reap. Start overwrites it, so a running server must be killed before Start is called again.
class LocalWebDav {
public:
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "secret-pw";

    explicit LocalWebDav(const std::filesystem::path& folder) : _folder(folder) {
        namespace fs = std::filesystem;
        // nginx appends the whole request path to its root, so /dav/a.json is the file
        // root/dav/a.json, the same path Document("a.json") gives.
        fs::create_directories(_folder / "root" / "dav");
        fs::create_directories(_folder / "tmp");
        _port = FreePort();
        WriteFile(_folder / "htpasswd", std::string(kUser) + ":{PLAIN}" + kPassword + "\n");
        const std::string f = _folder.string();
        std::string conf;
        // nginx refuses to start when a load_module file is missing, so the line depends on the
        // file, and it must stand before the events block.
        if (fs::exists("/usr/lib/nginx/modules/ngx_http_dav_ext_module.so"))
            conf += "load_module /usr/lib/nginx/modules/ngx_http_dav_ext_module.so;\n";
        // With no daemon and no master process, the forked child is itself the server: signals
        // sent to _pid reach the process that answers, and its exit means the server is gone.
        conf += "daemon off;\nmaster_process off;\nerror_log " + f + "/error.log;\npid " + f + "/nginx.pid;\n"
                "events { worker_connections 64; }\n"
                "http {\n  access_log off;\n  client_body_temp_path " + f + "/tmp/body;\n"
                "  proxy_temp_path " + f + "/tmp/proxy;\n  fastcgi_temp_path " + f + "/tmp/fastcgi;\n"
                "  uwsgi_temp_path " + f + "/tmp/uwsgi;\n  scgi_temp_path " + f + "/tmp/scgi;\n"
                "  server {\n    listen 127.0.0.1:" + std::to_string(_port) + ";\n    root " + f + "/root;\n"
                "    location /dav/ {\n      dav_methods PUT DELETE MKCOL COPY MOVE;\n"
                "      create_full_put_path on;\n      client_max_body_size 8m;\n"
                "      auth_basic \"cloud\";\n      auth_basic_user_file " + f + "/htpasswd;\n    }\n  }\n}\n";
        WriteFile(_folder / "nginx.conf", conf);
        Start();
    }
    ~LocalWebDav() { Kill(SIGTERM); }
    LocalWebDav(const LocalWebDav&) = delete;
    LocalWebDav& operator=(const LocalWebDav&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/dav/"; }
    // Where the server keeps a document.
    std::filesystem::path Document(const std::string& name) const { return _folder / "root" / "dav" / name; }

    void Start() {
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("fork");
        if (_pid == 0) {
            const std::string conf = (_folder / "nginx.conf").string(), prefix = _folder.string() + "/";
            ::execlp("nginx", "nginx", "-q", "-p", prefix.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits about 5 seconds at most, 500 tries 10 ms apart. A child that has already exited,
        // for example with 127 because nginx could not be executed, ends the wait early.
        for (int i = 0; i < 500; ++i) {
            if (Accepts()) return;
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _pid = -1;
        throw std::runtime_error("nginx did not start: " + ReadFile(_folder / "error.log"));
    }
    // Stops answering without closing: connections are still accepted by the kernel.
    void Pause() { ::kill(_pid, SIGSTOP); }
    void Kill(int sig = SIGKILL) {
        // Makes a second Kill, or the destructor after a Kill, do nothing. Without it kill(-1,
        // sig) would signal every process the user may signal.
        if (_pid <= 0) return;
        ::kill(_pid, sig);
        ::kill(_pid, SIGCONT);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    std::filesystem::path _folder;
    int _port = 0;
    pid_t _pid = -1;

    // A bare TCP connect with no HTTP request, so it needs no password.
    bool Accepts() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(_port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
};

}  // namespace cqtest
