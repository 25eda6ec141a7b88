#pragma once


#include "veru/object/pointer.h"


class directory_system;
class path_system;


namespace platform
{


   class node;


   // The current system's services, held under its services lock: the system's thread lets
   // them go as it ends while other threads still use them. Null once let go.
   ::pointer < ::platform::node > held_system_node();
   ::pointer < ::directory_system > held_directory_system();
   ::pointer < ::path_system > held_path_system();


} // namespace platform
