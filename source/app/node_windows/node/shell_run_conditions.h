#pragma once


class property_set;


namespace veru_windows
{


   // A run's request: a missing entry reads as false.
   bool is_true_property(const ::property_set & set, const char * pszName);

   // The calling thread's task, when it has one, was asked to stop: waits give up.
   bool calling_task_asked_to_stop();


} // namespace veru_windows
