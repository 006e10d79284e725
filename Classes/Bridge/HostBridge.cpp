/*
 * Lets C code call static methods of one host class. Every function passes its arguments to the
 * same helper together with a name and JNI signature from HostMethods, so the count, order and
 * types in the braces have to match that signature. No result comes back.
 */
#include "Bridge/HostBridge.h"

#include "Bridge/HostMethods.h"
#include "platform/host_call.h"

namespace {

// A host without the method is fine: the facility notes it at debug level and we go on.
void call(const HostMethodDecl& method, std::initializer_list<loom::HostArg> args) {
    loom::HostCall::callStatic(kHostClass, method.name, method.signature, args);
}

}  // namespace

extern "C" {

void setWindowSize(float width, float height) {
    call(HostMethods::setWindowSize, {width, height});
}

void onSceneEnter(int code) {
    call(HostMethods::onSceneEnter, {code});
}

void rankingShowLeaderBoard(int board) {
    call(HostMethods::rankingShowLeaderBoard, {board});
}

void rankingReportScore(long long score, int board) {
    // The signature is (JI)V: the 64-bit score first, then the int board.
    call(HostMethods::rankingReportScore, {score, board});
}

void launchWebView(const char* page) {
    call(HostMethods::launchWebView, {page});
}

void launchTwitterWithMessage(const char* message) {
    call(HostMethods::launchTwitterWithMessage, {message});
}

void showReviewPopup(void) {
    call(HostMethods::showReviewPopup, {});
}

void reportFlurryWithGameCount(int count) {
    call(HostMethods::reportFlurryWithGameCount, {count});
}

void reportFlurryWithEvent(const char* event) {
    call(HostMethods::reportFlurryWithEvent, {event});
}

void showInterstitialAdWithCount(int count) {
    // The host method behind this is named showOptionalAd, not after the C function.
    call(HostMethods::showOptionalAd, {count});
}

void showInterstitialAdEveryTime(void) {
    call(HostMethods::showOptionalAdRank, {});
}

}  // extern "C"
