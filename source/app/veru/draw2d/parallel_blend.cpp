#include "veru/draw2d/parallel_blend.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/task_tool/task_tool.h"

#include <algorithm>
#include <vector>


namespace draw2d
{


   ::draw2d::row_blend_job packed_row_blend_job(int iWidth, int iHeight, unsigned int * puDestination, const unsigned int * puSource)
   {

      ::draw2d::row_blend_job job;

      job.m_iWidth = iWidth;
      job.m_iHeight = iHeight;
      job.m_pDestination = (unsigned char *) puDestination;
      job.m_iDestinationStride = iWidth * 4;
      job.m_pSource = (const unsigned char *) puSource;
      job.m_iSourceStride = iWidth * 4;

      return job;

   }


   void set_row_blend_share(::draw2d::task_tool_item & item, const ::draw2d::row_blend_job & job, int iFirstRow, int iRowStep)
   {

      item.m_iRowStep = iRowStep;
      item.m_iFirstRow = iFirstRow;
      item.m_iEndRow = job.m_iHeight;
      item.m_iRowWidth = job.m_iWidth;
      item.m_pDestination = job.m_pDestination;
      item.m_pSource = job.m_pSource;
      item.m_pOpaqueRunMap = job.m_pOpaqueRunMap;
      item.m_pTransparentRunMap = job.m_pTransparentRunMap;
      std::copy(job.m_uchaChannel, job.m_uchaChannel + 4, item.m_uchaChannel);
      item.m_iRunMapStride = job.m_iRunMapStride;
      item.m_iSourceStride = job.m_iSourceStride;
      item.m_iDestinationStride = job.m_iDestinationStride;
      item.m_uchOpacity = job.m_uchOpacity;

   }


   void blend_rows_in_parallel(::task_tool * ptasktool, const ::draw2d::row_blend_job & job)
   {

      if (job.m_iWidth <= 0 || job.m_iHeight <= 0 || job.m_uchOpacity == 0)
      {

         return;

      }

      const int iShares = std::min(job.m_iHeight, ptasktool ? ptasktool->worker_count() + 1 : 1);

      ::pointer_array < ::draw2d::task_tool_item > itema;

      std::vector < ::task_tool_item * > itemaRun;

      for (int i = 0; i < iShares; i++)
      {

         auto pitem = ::pointer < ::draw2d::task_tool_item >::adopt(new ::draw2d::task_tool_item());

         set_row_blend_share(*pitem, job, i, iShares);

         itemaRun.push_back(pitem.get());

         itema.add(pitem);

      }

      if (!ptasktool)
      {

         itemaRun[0]->run();

         return;

      }

      ptasktool->run_items(itemaRun.data(), (::collection::count) itemaRun.size());

   }


} // namespace draw2d
