// The host's constants: the login-centre and bulletin addresses, the store-review flag, the pay address.
#pragma once

#include <string>

namespace host {

class Settings;

class HostConstants {
public:
  explicit HostConstants(const Settings& settings);

  // The login-centre address, optionally followed by ";" and the bulletin page address.
  const std::string& CenterUrl() const { return centerUrl_; }
  // The bulletin page read when the login-centre setting names none, and the publisher build's own.
  const std::string& BulletinUrl() const { return bulletinUrl_; }
  const std::string& PublisherBulletinUrl() const { return publisherBulletinUrl_; }
  // True in a build submitted for store review.
  bool AppStoreCheck() const { return appStoreCheck_; }
  // Set by the client to the chosen server's address followed by "/mvPay" when it connects.
  const std::string& PayUrl() const { return payUrl_; }
  void SetPayUrl(std::string url) { payUrl_ = std::move(url); }

  // The application's identifier and version, as the platform reports them, and the partner
  // application identifier that selects the partner channel of the overseas build.
  const std::string& BundleId() const { return bundleId_; }
  const std::string& AppVersion() const { return appVersion_; }
  const std::string& PartnerBundleId() const { return partnerBundleId_; }

  // Setting keys, documented in data/settings.json.
  static constexpr const char* kCenterUrl = "host.centerUrl";
  static constexpr const char* kBulletinUrl = "host.bulletinUrl";
  static constexpr const char* kPublisherBulletinUrl = "host.publisherBulletinUrl";
  static constexpr const char* kAppStoreCheck = "host.appStoreCheck";
  static constexpr const char* kBundleId = "app.bundleId";
  static constexpr const char* kAppVersion = "app.version";
  static constexpr const char* kPartnerBundleId = "app.partnerBundleId";

private:
  std::string centerUrl_;
  std::string bulletinUrl_;
  std::string publisherBulletinUrl_;
  bool appStoreCheck_;
  std::string payUrl_;
  std::string bundleId_;
  std::string appVersion_;
  std::string partnerBundleId_;
};

}  // namespace host
