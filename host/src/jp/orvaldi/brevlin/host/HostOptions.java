package jp.orvaldi.brevlin.host;

import java.nio.file.Path;
import java.nio.file.Paths;

// The host program's command line.
final class HostOptions {
    Path library;
    Path resources;
    Path dataDir;
    int frameWidth = 540;
    int frameHeight = 960;
    Long seed;
    int logLevel = 1;

    private static final String USAGE = String.join("\n",
            "Usage: brevlin-host --library FILE --resources DIR [OPTIONS]",
            "",
            "Brevlin through libbrevlin.so in a GL ES 2 window. The left mouse button is the",
            "finger; minimising the window pauses the game.",
            "",
            "  --library FILE     libbrevlin.so",
            "  --resources DIR    the content folder",
            "  --data-dir DIR     save folder (default: $XDG_DATA_HOME/brevlin-host or",
            "                     ~/.local/share/brevlin-host)",
            "  --window WxH       frame and window size in pixels (default 540x960)",
            "  --seed N           seed the game's random source",
            "  --log-level N      0 debug, 1 info (default), 2 warn, 3 error",
            "  --help             this text");

    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        try {
            for (int i = 0; i < args.length; ++i) {
                String arg = args[i];
                switch (arg) {
                    case "--help":
                        System.out.println(USAGE);
                        System.exit(0);
                        break;
                    case "--library":
                        o.library = Paths.get(args[++i]);
                        break;
                    case "--resources":
                        o.resources = Paths.get(args[++i]);
                        break;
                    case "--data-dir":
                        o.dataDir = Paths.get(args[++i]);
                        break;
                    case "--window": {
                        String[] size = args[++i].split("x", -1);
                        if (size.length != 2) return fail("--window takes WxH");
                        o.frameWidth = Integer.parseInt(size[0]);
                        o.frameHeight = Integer.parseInt(size[1]);
                        if (o.frameWidth <= 0 || o.frameHeight <= 0) {
                            return fail("--window takes WxH, both positive");
                        }
                        break;
                    }
                    case "--seed":
                        o.seed = Long.parseLong(args[++i]);
                        break;
                    case "--log-level":
                        o.logLevel = Integer.parseInt(args[++i]);
                        break;
                    default:
                        return fail("unknown option " + arg);
                }
            }
        } catch (ArrayIndexOutOfBoundsException | NumberFormatException bad) {
            return fail("bad or missing value: " + bad.getMessage());
        }
        if (o.library == null || o.resources == null) return fail("--library and --resources are needed");
        if (o.dataDir == null) o.dataDir = defaultDataDir();
        return o;
    }

    private static Path defaultDataDir() {
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) return Paths.get(xdg, "brevlin-host");
        return Paths.get(System.getProperty("user.home"), ".local", "share", "brevlin-host");
    }

    private static HostOptions fail(String why) {
        System.err.println("brevlin-host: " + why + "\n" + USAGE);
        return null;
    }
}
