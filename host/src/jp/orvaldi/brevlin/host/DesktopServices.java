package jp.orvaldi.brevlin.host;

import java.awt.BorderLayout;
import java.awt.Desktop;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.datatransfer.StringSelection;
import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.Map;
import java.util.TreeMap;
import javax.swing.BorderFactory;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JWindow;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

// What a desktop user expects of the game's host calls: a leaderboard window,
// sharing to the clipboard, the app's page in the browser, and a log of the rest.
public final class DesktopServices {
    private static final String APP_PAGE_VARIABLE = "BREVLIN_APP_PAGE";
    private static final int NOTICE_MILLIS = 2500;
    private static final Map<Integer, Long> bestByStage = new TreeMap<>();
    private static JFrame leaderboard;
    private static JLabel leaderboardText;

    private DesktopServices() {}

    public static void log(String call) {
        System.out.println("host: " + call);
    }

    public static synchronized void reportScore(long score, int stage) {
        log("rankingReportScore(" + score + ", " + stage + ")");
        bestByStage.merge(stage, score, Math::max);
        SwingUtilities.invokeLater(DesktopServices::refreshLeaderboard);
    }

    public static void showLeaderboard(int stage) {
        log("rankingShowLeaderBoard(" + stage + ")");
        if (GraphicsEnvironment.isHeadless()) return;
        SwingUtilities.invokeLater(() -> {
            if (leaderboard == null) {
                leaderboard = new JFrame("Brevlin leaderboard");
                leaderboardText = new JLabel();
                leaderboardText.setBorder(BorderFactory.createEmptyBorder(12, 16, 12, 16));
                leaderboard.add(leaderboardText, BorderLayout.CENTER);
                leaderboard.setDefaultCloseOperation(JFrame.HIDE_ON_CLOSE);
            }
            refreshLeaderboard();
            leaderboard.setVisible(true);
            leaderboard.toFront();
        });
    }

    private static void refreshLeaderboard() {
        if (leaderboardText == null) return;
        StringBuilder html = new StringBuilder("<html><b>Best per stage</b><br>");
        synchronized (DesktopServices.class) {
            if (bestByStage.isEmpty()) html.append("No scores yet.");
            for (Map.Entry<Integer, Long> best : bestByStage.entrySet()) {
                html.append("Stage ").append(best.getKey()).append(": ").append(best.getValue())
                        .append(" %<br>");
            }
        }
        leaderboardText.setText(html.append("</html>").toString());
        leaderboard.pack();
    }

    public static void share(String message) {
        log("launchTwitterWithMessage(" + message + ")");
        if (GraphicsEnvironment.isHeadless()) return;
        SwingUtilities.invokeLater(() -> {
            try {
                Toolkit.getDefaultToolkit().getSystemClipboard()
                        .setContents(new StringSelection(message), null);
                showNotice("Copied to the clipboard: " + message);
            } catch (IllegalStateException busy) {
                System.err.println("host: the clipboard is busy; nothing shared");
            }
        });
    }

    private static void showNotice(String text) {
        JWindow notice = new JWindow();
        JLabel label = new JLabel(text);
        label.setBorder(BorderFactory.createEmptyBorder(10, 14, 10, 14));
        notice.add(label);
        notice.pack();
        notice.setLocationRelativeTo(null);
        notice.setAlwaysOnTop(true);
        notice.setVisible(true);
        Timer close = new Timer(NOTICE_MILLIS, event -> notice.dispose());
        close.setRepeats(false);
        close.start();
    }

    // Only "appinfo" has a page: the http(s) address in BREVLIN_APP_PAGE, handed to
    // the browser as one argument, never through a shell.
    public static void openPage(String page) {
        log("launchWebView(" + page + ")");
        String configured = System.getenv(APP_PAGE_VARIABLE);
        if (!page.equals("appinfo") || configured == null || configured.isEmpty()) return;
        URI address;
        try {
            address = new URI(configured);
        } catch (URISyntaxException bad) {
            System.err.println("host: " + APP_PAGE_VARIABLE + " is not an address: " + configured);
            return;
        }
        String scheme = address.getScheme();
        if (scheme == null || !(scheme.equals("http") || scheme.equals("https"))) {
            System.err.println(
                    "host: " + APP_PAGE_VARIABLE + " is not an http(s) address: " + configured);
            return;
        }
        try {
            if (Desktop.isDesktopSupported() && Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
                Desktop.getDesktop().browse(address);
            } else {
                new ProcessBuilder("xdg-open", address.toString()).inheritIO().start();
            }
        } catch (IOException | UnsupportedOperationException failed) {
            System.err.println("host: cannot open " + address + ": " + failed.getMessage());
        }
    }
}
