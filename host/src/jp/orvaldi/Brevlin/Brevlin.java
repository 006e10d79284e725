package jp.orvaldi.Brevlin;

import jp.orvaldi.brevlin.host.DesktopServices;

// The host methods the game calls, on its engine thread. Each hands its work to
// the desktop services and returns at once, so the game never waits on a window.
public final class Brevlin {
    private Brevlin() {}

    public static void setWindowSize(float width, float height) {
        DesktopServices.log("setWindowSize(" + width + ", " + height + ")");
    }

    public static void onSceneEnter(int code) {
        DesktopServices.log("onSceneEnter(" + code + ")");
    }

    public static void rankingShowLeaderBoard(int board) {
        DesktopServices.showLeaderboard(board);
    }

    public static void rankingReportScore(long score, int board) {
        DesktopServices.reportScore(score, board);
    }

    public static void launchWebView(String page) {
        DesktopServices.openPage(page);
    }

    public static void launchTwitterWithMessage(String message) {
        DesktopServices.share(message);
    }

    public static void showReviewPopup() {
        DesktopServices.log("showReviewPopup()");
    }

    public static void reportFlurryWithGameCount(int count) {
        DesktopServices.log("reportFlurryWithGameCount(" + count + ")");
    }

    public static void reportFlurryWithEvent(String event) {
        DesktopServices.log("reportFlurryWithEvent(" + event + ")");
    }

    public static void showOptionalAd(int count) {
        DesktopServices.log("showOptionalAd(" + count + ")");
    }

    public static void showOptionalAdRank() {
        DesktopServices.log("showOptionalAdRank()");
    }

    public static native float windowSizeX();

    public static native float windowSizeY();
}
