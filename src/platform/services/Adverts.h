#pragma once
// The advertising package as the game sees it. The base class is the local
// package the game ships with: it counts every request, sends nothing
// anywhere, never blocks and never calls back into the game. A network
// package would derive from it and override the `on...` hooks; the counts
// stay right whatever it does.
namespace host {

enum class BannerPosition { Top, Bottom };
enum class BannerSize { Smart, Standard };  ///< smart: the full width of the screen

/// Requests made since the engine started, by kind.
struct AdvertRequests {
    int initialise = 0;
    int banner = 0;
    int hideBanner = 0;
    int interstitial = 0;
    int video = 0;
};

class Adverts {
public:
    virtual ~Adverts() = default;

    void initialise();
    /// Asks for a banner; the local package has the game show its own house
    /// banner there (`bannerUp`).
    void showBanner(BannerPosition where, BannerSize size);
    void hideBanner();
    /// A full-screen advert. Returns at once: the game never waits for it.
    void showInterstitial();
    /// A rewarded video could be shown now.
    bool rewardedVideoAvailable() { return videoAvailable(); }
    /// Asks for a rewarded video; true when one plays. With the local package
    /// the game plays its own short card in its place.
    bool showRewardedVideo();

    const AdvertRequests& requests() const { return requests_; }
    /// A banner was asked for and not hidden since.
    bool bannerUp() const { return bannerUp_; }
    BannerPosition bannerPosition() const { return position_; }

protected:
    virtual void onInitialise() {}
    virtual void onBanner(BannerPosition, BannerSize) {}
    virtual void onHideBanner() {}
    virtual void onInterstitial() {}
    virtual bool videoAvailable() { return true; }
    virtual bool onVideo() { return true; }

private:
    AdvertRequests requests_;
    bool bannerUp_ = false;
    BannerPosition position_ = BannerPosition::Top;
};

} // namespace host
