// The host's constants, read from the settings.
#include "host/services/HostConstants.h"

#include "host/services/Settings.h"

namespace host {

// Reads each setting once, at construction, with the fallback beside its key, so later changes to
// the settings do not show here. The pay address has no setting and stays empty until SetPayUrl is
// called.
HostConstants::HostConstants(const Settings& settings)
    : centerUrl_(settings.GetString(kCenterUrl, "http://127.0.0.1:8080/")),
      bulletinUrl_(settings.GetString(kBulletinUrl, "http://127.0.0.1:8080/bulletin")),
      publisherBulletinUrl_(settings.GetString(kPublisherBulletinUrl, "http://127.0.0.1:8080/bulletin")),
      appStoreCheck_(settings.GetBool(kAppStoreCheck, false)),
      bundleId_(settings.GetString(kBundleId, "com.example.cardclient")),
      appVersion_(settings.GetString(kAppVersion, "1.5")),
      partnerBundleId_(settings.GetString(kPartnerBundleId, "com.example.cardclient.partner")) {}

}  // namespace host
