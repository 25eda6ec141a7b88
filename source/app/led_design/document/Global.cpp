#include "led_design/document/Global.h"


Global::Global() = default;


Global::~Global() = default;


void Global::redraw_views()
{

   m_bProjectChanged.exchange(true);

}
