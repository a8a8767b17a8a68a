// The staircase program: started by the desktop with its four arguments.
#include "stairs/startup.hpp"

int main(int argc, char** argv) { Stairs_Main(argc, argv); }
