// Entry point; the engine's entry function takes over once it exists.
int main() { return 0; }
