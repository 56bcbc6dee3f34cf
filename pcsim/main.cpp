#include "pcsim/pcsim.h"

int main(int argc, char** argv) {
    return pcsim::Run(std::vector<std::string>(argv + 1, argv + argc));
}
