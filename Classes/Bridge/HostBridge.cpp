/*
 * Forwards plain C calls to static methods of one host class. Each function only names its method,
 * gives the JNI signature and packs its arguments, and a shared helper makes the call. No result
 * comes back to the caller.
 */
#include "Bridge/HostBridge.h"

#include "platform/host_call.h"

namespace {

// JNI class names are written with slashes in place of dots.
constexpr const char* kHostClass = "jp/orvaldi/Brevlin/Brevlin";

// A host without the method is fine: the facility notes it at debug level and we go on.
void call(const char* method, const char* signature, std::initializer_list<loom::HostArg> args) {
    loom::HostCall::callStatic(kHostClass, method, signature, args);
}

}  // namespace

extern "C" {

void setWindowSize(float width, float height) {
    call("setWindowSize", "(FF)V", {width, height});
}

void onSceneEnter(int code) {
    call("onSceneEnter", "(I)V", {code});
}

void rankingShowLeaderBoard(int board) {
    call("rankingShowLeaderBoard", "(I)V", {board});
}

void rankingReportScore(long long score, int board) {
    call("rankingReportScore", "(JI)V", {score, board});
}

void launchWebView(const char* page) {
    call("launchWebView", "(Ljava/lang/String;)V", {page});
}

void launchTwitterWithMessage(const char* message) {
    call("launchTwitterWithMessage", "(Ljava/lang/String;)V", {message});
}

void showReviewPopup(void) {
    call("showReviewPopup", "()V", {});
}

void reportFlurryWithGameCount(int count) {
    call("reportFlurryWithGameCount", "(I)V", {count});
}

void reportFlurryWithEvent(const char* event) {
    call("reportFlurryWithEvent", "(Ljava/lang/String;)V", {event});
}

void showInterstitialAdWithCount(int count) {
    // The host method's name differs from this function's, so search for the string when tracing
    // the call.
    call("showOptionalAd", "(I)V", {count});
}

void showInterstitialAdEveryTime(void) {
    call("showOptionalAdRank", "()V", {});
}

}  // extern "C"
