// The install-attribution service the game reports its installs to. This build reaches no tracking
// server: the service is set up from the settings (developer key, application id), answers the
// conversion-data request locally as an organic install and writes what it does to the log. The key is
// never written out.
#pragma once

#include <string>

namespace cq {

class AttributionTracker final {
public:
    // A developer key that is not 22 letters leaves the service off (logged once); so does an empty one.
    void Init(const std::string& devKey, bool debug, const std::string& appId);
    bool IsOn() const { return _on; }
    bool IsDebug() const { return _debug; }
    const std::string& AppId() const { return _appId; }

    // Asks for the install's conversion data; the answer arrives at OnConversionData.
    void RequestConversionData();
    // The service's callback receiver: the data the service sent, as text.
    void OnConversionData(const std::string& data);
    const std::string& ConversionData() const { return _conversionData; }

private:
    bool _on = false;
    bool _debug = false;
    std::string _appId;
    std::string _conversionData;
};

}  // namespace cq
