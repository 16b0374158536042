#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

/// The game flow and HUD: loading, the main menu, the start of a run, the
/// speed-ups, the death and the offer to revive with keys, the game-over tally
/// with its new-best screen, playing again in place and going home. It owns the
/// panels; the scene wires every one of them. A missing panel is skipped, so
/// fixtures without the interface still run the flow.
class UImanager : public host::Component {
public:
    static inline host::ClassValue<host::Ref<UImanager>> uimanager;
    static inline host::ClassValue<int> coinmuving{0};     ///< the run's score, written by the runner
    static inline host::ClassValue<int> coin{0};           ///< coins collected in this run
    static inline host::ClassValue<int> coinforuplv{2000}; ///< score of the next speed-up; doubles at each
    static inline host::ClassValue<bool> selectkey{false}; ///< the revive-with-keys button was tapped in this offer
    static inline host::ClassValue<bool> getvan{false};    ///< a hoverboard may be switched on by double tap (true on start)

    using Object = host::Ref<host::GameObject>;
    using Label = host::Ref<ui::Text>;
    using Bar = host::Ref<ui::Slider>;

    // Loading and main menu.
    Object paneloading;
    Bar Ontheloading;  ///< 0 to 99
    Object panelmain;
    Object btnplay;
    Label showvan, showvan1, showcoin, showkey;
    Label showbestinthemain;  ///< the best score on the main menu
    Object showbuyvaninthemain;
    Object showsetting;       ///< the settings panel
    Object notshowsound;      ///< the mark shown while sound is off
    Label showsown;           ///< "Sound On" or "Sound OFF"
    // The run.
    Object panelcoin;           ///< the HUD
    Object showslidermaxspeed;  ///< the max-speed meter's place on the HUD
    Object UIHowToPlay;         ///< tutorial overlay
    Object BtnPause;
    Object camerafolow;         ///< the camera rig; its controller gets "play" and "again"
    // Game over.
    Object panellost;
    Label showhighscoreinpanellost, yourcoinmuving, yourcoinmuvingnow, yourcoin, yourcoinnow, yourkeytxt;
    Object Playagainshowhide;
    // The revive offer.
    Object panelseleckey;
    Bar timerforkey;                      ///< 100 down to 0
    host::Ref<ui::Image> _imgslidercicle; ///< the ring, fill 1 down to 0
    Label showdelay, yourkey, yourkeyneed;
    Object notinapkey;
    // New best score.
    Object newcoinmaxmung;
    Label newsoccoretxt;
    Object opennewHideSocore;
    Object Lischaracter;  ///< its children are the character models, named like the characters
    Object showPlayeronlost;
    Object panelbox;      ///< the mystery box
    Bar timer;            ///< developer control of the time scale (value / 100)
    int frameRate = 60;

    // HUD.
    Label cointxt, coinmain, gettex;
    Bar timeriteam, timeriteamhut, timeriteamx2, timeriteamgiay, timeriteambay;
    Object panelslidervan, panelsliderhut, panelsliderx2, panelslidergiay, panelsliderbay;

    // Set by the code.
    int checkthedie = 0;  ///< deaths in this run (revive offers made)
    int needkey = 0;      ///< key cost of the current revive
    bool alowcall = false;
    bool calll = false;   ///< play again is armed
    bool showthenewsocore = false;
    bool _continuedMuvingWenCliCads = false;  ///< an advert revive: the countdown stops, no keys taken
    int delay = 5;        ///< seconds shown in the offer
    int showbane = 0;     ///< revive offers made
    std::vector<Object> showlisChaRacTer;
    host::Ref<host::Animator> amin;
    bool alowdelay = true;  ///< a hoverboard timer that ends stops the ride
    int valuex2 = 0;        ///< the magnet bar's value

    void onCreate() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    void SetingInStart();
    void awakemainmenu();
    void play();
    /// The runner has died: records the run and opens the revive offer.
    void Lost();
    void ontheseleckey();
    void Playnow();
    host::Task playopenmenumainsocore();
    void tabtabcontinued();
    void playAgain();
    void Again();
    void gotohome();
    void ExitGame();
    void Ontherchangetimer();
    void ShowCharacterLost(int value);
    void GetAllValueToPanelCoinLost();

    // HUD and power-up timers; the arguments do not affect them. Each steps
    // every 0.1 s of game time and ends its power-up when it runs out.
    void Geetcoin();
    host::Task delayslideritem(int value, std::string nameitem);  ///< hoverboard, 30 s
    host::Task delayslideritemhut(int value);                     ///< magnet, 10 s + 3 s a level
    host::Task delayslideritemx2(int value);                      ///< double coins, 10 s + 3 s a level
    host::Task delayslideritemgiay(int value);                    ///< sneakers, 10 s + 3 s a level
    host::Task delayslideritembay(int value);                     ///< long flight, 10 s + 3 s a level, then 3 s
    void DeleteAllSlider();

    /// Key cost of the n-th revive offer of a run: 1, 2, then 2 to the n.
    static int keyCost(int n);

    // The shop (src/shop): upgrades and consumables for coins. Every purchase
    // takes its coins and gives its item in one store transaction; too few
    // coins do nothing.
    Object shoppanel, panel_main_shop, panel_Earm_Coin;
    Label showtextog_facebook;  ///< the social-login reward's status on the earn-coins page
    Label txtkeyinshop, txtcoininshop, counHoverboard, showyouhaveHeadstar;
    /// The upgrade cards; each has children "Slider" (level bar) and "txtseo"
    /// (price), and an animator with the flags "open" and "close".
    Object imgjetpack, imgSuperSneakers, imgSuperMagnet, imgX2Coin;
    Object imgHoverboard, MysteryBox, imgheadstart;  ///< the consumable cards
    Bar jetpackslider;                   ///< level bar of the card last written
    Label gettx;                         ///< price label of the card last written
    host::Ref<host::Animator> layoutamin;  ///< the card opened large
    bool buyitemboxintheshop = false;    ///< the open box was bought in the shop

    void openbuyvan();
    void clicthebtnbuyvan();  ///< 300 coins for one hoverboard
    void closebuyvan();
    void onpenshop();       ///< the main page, with an interstitial advert
    void onpenshopEarm();   ///< the earn-coins page
    void CloseShop();
    void loaditem();        ///< writes the four upgrade cards
    void loadatherimg(const Object& img, int valuelv, int valueprice);
    void BuyitemJetpack();
    void BuyitemSuperSneakers();
    void BuyitemSuperMagnet();
    void BuyitemX2();
    void ClicItemJetpack();
    void ClicItemSuperSneakers();
    void ClicItemSuperMagnet();
    void ClicItemX2();
    void OpenBigMenuHoverboard();
    void OpenBigMenuMysteryBox();
    void OpenBigMenuHeadstart();
    void setanimation(const Object& img);
    void ClicBuyHoverboardInShop();  ///< 300 coins
    void ClicBuyMysteryBox();        ///< 500 coins
    void ClicBuyHesdstart();         ///< 2000 coins
    // The head-start button on the HUD: shown while head starts are owned, for
    // the first seconds of a run.
    Object btnitemfly;      ///< the button; its Button and drawn parts are what "image and button parts" means
    Label CountItemFly;     ///< head starts owned, on the button
    Object panelshowitem;   ///< the HUD group holding it; its animator's flag "clic" puts the used button away
    bool delayforgetitemfly = true;  ///< a tap is taken; false for 1 s after one
    /// Shows the button (its parts only once the runner is past z 10) while
    /// head starts are owned, hides it otherwise; writes the count.
    void showitembuyflylong();
    host::Task timerforshowbtnitem();  ///< hides the button 3 s later
    void OnOpenFlyAgain();             ///< clears "clic" while head starts are owned
    /// Uses a head start: one is spent and the runner flies along a coin trail
    /// from 40 units ahead. Taps within 1 s of one are ignored.
    void ClicOnFly();
    Label yourrandumitembox;  ///< the box's reward text
    Label showtexbox;         ///< the caption shown with it
    Object showieffcts;       ///< the opening effect
    bool alowopen = true;     ///< a tap may open a box; false for 5 s after an opening
    bool Closebox = true;     ///< a tap may close the panel; false for 2 s after a tap on the box
    void openbox();       ///< shows the mystery box's panel, the box closed
    /// A tap on the box: opens it and grants its reward (once in 5 s).
    void tabtothebox();
    /// Draws one of the four rewards uniformly and stores it at once.
    void randumiteminthebox();
    /// Closes the box: a box from a run goes on to the tally, one bought in the
    /// shop back to the shop.
    void tabtoclosebox();

    // The settings panel (src/sound/UImanager_settings.cpp).
    void cliconthesetting();   ///< opens it, with an interstitial advert
    void closeonthesetting();  ///< closes it, and the pause's view of it
    /// Sound on becomes off and off on (stored at once); the music follows.
    void changesound();
    void LoadDataSound();      ///< refreshes the sound label

    // The adverts' side of the flow (src/ads).
    Object _btnvexilAds;  ///< the video-revive button; its second child shows that a video is ready
    /// A tap on the video button: while a video is ready, the countdown stops
    /// and the next revive takes no keys.
    void GetVexilAds();
    void showNorinnapkey();   ///< "Not enough keys"
    void Hidenotinnapkey();
    // Social avatar hooks; no social network is used.
    void SetImageAvatarFAb();
    void SetImgAvatarFB(const host::Ref<ui::Image>& img);
    host::Task DelayForLogin();  ///< waits 1 s

private:
    void resetToMenu(bool withLoading);
    host::Task loading();
    host::Task startRun();
    host::Task reviveOffer();
    host::Task reviveStandUp();
    host::Task clearGetvan();
    host::Task leaveNewBest();
    host::Task delayforcoinmuving(int value, int value1);
    host::Task playAgainTask();
    void tally(bool writeKeys);
    void writeMenuCounters();
    void show(const Object& o, bool on);
    void LoaDingcharacterOnshowNewHideSocore();
    void hideTimerBars();
    void writeShopCounters();
    void buyUpgrade(int which, const Object& card);  // which: 0 jetpack, 1 sneakers, 2 magnet, 3 double coins
    void headStartParts(bool on);  // the button's own drawing and press, and its children's drawing
    host::Ref<host::Animator> boxAnimator();  // the controller on this object: "box", "open", "mian"
    host::Task relock(bool* flag, float seconds, const int* tap = nullptr);
    int boxTaps_ = 0;  // taps on the box; a close lock frees only 2 s after the last
    bool rewardPaid_ = false;  // the box on show had its reward stored with its payment
    bool boxClosed_ = false;   // a box is on show and has not been opened yet

    enum class Powerup { Hoverboard, Magnet, DoubleCoins, Sneakers, LongFlight };
    host::Task runTimer(Powerup which);

    float cacheTimer_ = 0;  // seconds toward the next download-cache clear
    int coinSaved_ = 0;     // of this run's coins, those already added to the balance
};
