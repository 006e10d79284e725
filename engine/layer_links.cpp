// Linked with one engine layer whole and the layers below it; see CMakeLists.txt.
int main() {
    return 0;
}
