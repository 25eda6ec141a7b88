#include "led_design/screen/boxes_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


float boxes_layer::get_total_amperes() const
{

   if (m_iPowerVolts == 0 || m_iPowerPhases <= 0)
   {

      return 0.0f;

   }

   const long long iCabinets = get_cabinet_count(m_bSkipBlankBoxes);

   // Negative watts or volts from a file draw no negative current.
   return std::max(0.0f, (float) iCabinets * (float) m_iPowerWatts / (std::sqrt((float) m_iPowerPhases) * (float) m_iPowerVolts));

}


::string boxes_layer::get_power_label_text() const
{

   char sz[96];

   int iLength = std::snprintf(sz, sizeof(sz), "%.2fA | %dV | %d %s", (double) get_total_amperes(), m_iPowerVolts, m_iPowerPhases, m_iPowerPhases == 1 ? "Phase" : "Phases");

   return ::string(sz, iLength < 0 ? 0 : std::min(iLength, (int) sizeof(sz) - 1));

}
