#include "startup.h"

#include "secu_k7.h"

namespace shell {

void registerWindows()
{
}

}  // namespace shell
