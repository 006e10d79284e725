#pragma once

// Calls into the host application. Each looks its host method up at every call
// and does nothing when the host lacks it. Strings are UTF-8.
#ifdef __cplusplus
extern "C" {
#endif

void setWindowSize(float width, float height);
void onSceneEnter(int code);
void rankingShowLeaderBoard(int board);
void rankingReportScore(long long score, int board);
void launchWebView(const char* page);
void launchTwitterWithMessage(const char* message);
void showReviewPopup(void);
void reportFlurryWithGameCount(int count);
void reportFlurryWithEvent(const char* event);
void showInterstitialAdWithCount(int count);
void showInterstitialAdEveryTime(void);

#ifdef __cplusplus
}
#endif
