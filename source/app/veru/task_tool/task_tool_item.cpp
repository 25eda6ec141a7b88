#include "veru/task_tool/task_tool_item.h"


task_tool_item::task_tool_item() = default;


task_tool_item::~task_tool_item() = default;
