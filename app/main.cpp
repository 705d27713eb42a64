#include "app/Entry.h"
#include "app/SdlApplication.h"

namespace {

SdlApplication application;

}  // namespace

int main()
{
    return runGame(application);
}
