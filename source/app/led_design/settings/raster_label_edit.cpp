#include "led_design/settings/raster_label_edit.h"

#include "led_design/document/frame_lock.h"
#include "led_design/document/Global.h"
#include "led_design/format/value_text.h"
#include "led_design/project/project.h"
#include "led_design/settings/settings_text.h"
#include "veru/object/synchronous_lock.h"


namespace
{


   ::subparticle * project_frame_mutex(::project * pproject)
   {

      return pproject->m_pglobal ? pproject->m_pglobal->m_pmutexFrame.m_p : nullptr;

   }


   void store_line(::project * pproject, int iLine, const ::scoped_string & scopedstrText)
   {

      if (pproject->m_straLabel.get_count() < iLine)
      {

         pproject->m_straLabel.set_size(iLine);

      }

      pproject->m_straLabel[iLine - 1] = scopedstrText;

   }


} // namespace


int set_label_offset(::project * pproject, enum_label_axis eaxis, const ::scoped_string & scopedstrText)
{

   int iValue = parse_integer_field(scopedstrText);

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   (eaxis == e_label_axis_x ? pproject->m_rectLabel.x : pproject->m_rectLabel.y) = iValue;

   return iValue;

}


void set_label_line(::project * pproject, int iLine, const ::scoped_string & scopedstrText)
{

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   store_line(pproject, iLine, scopedstrText);

}


void set_label_shown(::project * pproject, bool bShown)
{

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   pproject->m_bRasterLabel = bShown;

}


void set_label_font_size(::project * pproject, int iFontSize)
{

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   pproject->m_iLabelFontSize = iFontSize;

}


::raster_label_state label_state(::project * pproject)
{

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   ::raster_label_state state;

   state.m_bShown = pproject->m_bRasterLabel;

   state.m_iX = pproject->m_rectLabel.x;

   state.m_iY = pproject->m_rectLabel.y;

   state.m_iFontSize = pproject->m_iLabelFontSize;

   for (int iLine = 1; iLine <= 4 && iLine <= pproject->m_straLabel.get_count(); iLine++)
   {

      state.m_straLine[iLine - 1] = pproject->m_straLabel[iLine - 1];

   }

   return state;

}


void apply_label_entries(::project * pproject, const ::raster_label_entries & entries)
{

   synchronous_lock lock(project_frame_mutex(pproject));

   lock.lock();

   pproject->m_bRasterLabel = entries.m_bShown;

   pproject->m_rectLabel.x = leading_integer(entries.m_strOffsetX);

   pproject->m_rectLabel.y = leading_integer(entries.m_strOffsetY);

   pproject->m_iLabelFontSize = entries.m_iFontSize;

   for (int iLine = 1; iLine <= 4; iLine++)
   {

      store_line(pproject, iLine, entries.m_straLine[iLine - 1]);

   }

}
