// The staircase program. Until the start-up exists it shows the host layer's
// demonstration screen.
int main() { return 0; }
