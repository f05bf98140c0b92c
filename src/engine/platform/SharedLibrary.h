// A shared library opened when it is first needed, so that the program starts without loading what its
// first frame does not use (the image codecs, the network transfer library). Once opened it stays for
// the life of the process: the libraries keep threads and exit handlers of their own.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

namespace eng {

class SharedLibrary final {
public:
    // The first of `names` that opens; nullptr with every reason in `error` when none does.
    static std::unique_ptr<SharedLibrary> Open(std::initializer_list<const char*> names, std::string& error);

    // The address of `symbol`, or null.
    void* Symbol(const char* symbol) const;
    // Sets `function` to the library's function `symbol`; false (and `missing` names it) when absent.
    template <typename F>
    bool Bind(const char* symbol, F*& function, std::string& missing) const {
        function = reinterpret_cast<F*>(Symbol(symbol));
        if (!function) missing = symbol;
        return function != nullptr;
    }
    const std::string& Name() const { return _name; }

private:
    SharedLibrary(void* handle, std::string name) : _handle(handle), _name(std::move(name)) {}
    void* _handle;
    std::string _name;
};

}  // namespace eng
