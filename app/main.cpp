// The staircase program: started by the desktop with its four arguments.
#include "stairs/dialogs/startup.hpp"

int main(int argc, char** argv) { Stairs_Main(argc, argv); }
