#include "veru/handler_manager/single_threaded_handler_manager.h"
#include "veru/handler_manager/com_apartment.h"


single_threaded_handler_manager::single_threaded_handler_manager() = default;


single_threaded_handler_manager::~single_threaded_handler_manager() = default;


void single_threaded_handler_manager::on_start_worker()
{

   if (!::operating_system::initialize_single_threaded_apartment())
   {

      trace_information_format("Failed to ::CoInitializeEx(nullptr, COINIT_MULTITHREADED) at __node_pre_init");

   }

}
