#pragma once


#include "veru/matter/matter.h"


// One share of a job that a task tool runs on one of its workers: the item's run does the work.
class task_tool_item :
   virtual public ::matter
{
public:


   task_tool_item();
   ~task_tool_item() override;


};
