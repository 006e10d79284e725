#pragma once

// The host class the game calls into and every method it calls there, by name and JNI
// signature: the bridge calls them, a stand-in host (the desktop's, a test's) answers them.
struct HostMethodDecl {
    const char* name;
    const char* signature;
};

inline constexpr const char* kHostClass = "jp/orvaldi/Brevlin/Brevlin";

namespace HostMethods {

inline constexpr HostMethodDecl setWindowSize{"setWindowSize", "(FF)V"};
inline constexpr HostMethodDecl onSceneEnter{"onSceneEnter", "(I)V"};
inline constexpr HostMethodDecl rankingShowLeaderBoard{"rankingShowLeaderBoard", "(I)V"};
inline constexpr HostMethodDecl rankingReportScore{"rankingReportScore", "(JI)V"};
inline constexpr HostMethodDecl launchWebView{"launchWebView", "(Ljava/lang/String;)V"};
inline constexpr HostMethodDecl launchTwitterWithMessage{"launchTwitterWithMessage",
                                                         "(Ljava/lang/String;)V"};
inline constexpr HostMethodDecl showReviewPopup{"showReviewPopup", "()V"};
inline constexpr HostMethodDecl reportFlurryWithGameCount{"reportFlurryWithGameCount", "(I)V"};
inline constexpr HostMethodDecl reportFlurryWithEvent{"reportFlurryWithEvent",
                                                      "(Ljava/lang/String;)V"};
inline constexpr HostMethodDecl showOptionalAd{"showOptionalAd", "(I)V"};
inline constexpr HostMethodDecl showOptionalAdRank{"showOptionalAdRank", "()V"};

inline constexpr const HostMethodDecl* all[] = {
    &setWindowSize,          &onSceneEnter,
    &rankingShowLeaderBoard, &rankingReportScore,
    &launchWebView,          &launchTwitterWithMessage,
    &showReviewPopup,        &reportFlurryWithGameCount,
    &reportFlurryWithEvent,  &showOptionalAd,
    &showOptionalAdRank,
};

}  // namespace HostMethods
