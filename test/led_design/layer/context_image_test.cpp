#include "led_design/layer/app_layer.h"
#include "led_design/layer/context_image.h"
#include "veru/nano2d/context.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>


namespace
{


   // Images by handle with their sizes; every call written down; refuses to create while asked.
   class image_recording_context :
      public ::nano2d::context
   {
   public:


      std::map < int, std::pair < int, int > > m_mapSize;
      std::vector < std::string > m_straCall;
      int m_iNext = 1;
      int m_iRefusals = 0;


      int create_image_rgba(int iWidth, int iHeight, int iUnused, const void *, int iFlags) override
      {

         m_straCall.push_back("create " + std::to_string(iWidth) + "x" + std::to_string(iHeight) + " " + std::to_string(iUnused) + " " + std::to_string(iFlags));

         if (m_iRefusals > 0)
         {

            m_iRefusals--;

            return 0;

         }

         m_mapSize[m_iNext] = { iWidth, iHeight };

         return m_iNext++;

      }


      void update_image(int iImage, const void *) override
      {

         m_straCall.push_back("update " + std::to_string(iImage));

      }


      void delete_image(int iImage) override
      {

         m_straCall.push_back("delete " + std::to_string(iImage));

         m_mapSize.erase(iImage);

      }


      void image_size(int iImage, int & iWidth, int & iHeight) override
      {

         auto it = m_mapSize.find(iImage);

         iWidth = it == m_mapSize.end() ? 0 : it->second.first;

         iHeight = it == m_mapSize.end() ? 0 : it->second.second;

      }


   };


} // namespace


TEST(ContextImage, MadeOnceForASizeThenOnlyItsPixelsReplaced)
{

   image_recording_context context;

   std::vector < unsigned int > pixels(6 * 4);

   ::context_image image;

   image.update(&context, 6, 4, pixels.data(), -1);

   EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "create 6x4 0 -1", "update 1" }));

   EXPECT_EQ(image.m_iHandle, 1);

   context.m_straCall.clear();

   image.update(&context, 6, 4, pixels.data(), -1);

   EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "update 1" })) << "same size: no new image";

   context.m_straCall.clear();

   image.m_strPath = "kept with the image";

   pixels.resize(8 * 3);

   image.update(&context, 8, 3, pixels.data(), 24);

   EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "delete 1", "create 8x3 0 24", "update 2" })) << "a new size: the old image deleted, exactly one new image";

   EXPECT_EQ(image.m_iHandle, 2);

   EXPECT_TRUE(image.m_strPath.is_empty()) << "the text goes with the dropped handle";

   image.update(nullptr, 8, 3, pixels.data(), 24);

   EXPECT_EQ(image.m_iHandle, 2) << "no context: nothing";

   // One side alone changed is a new size too.
   for (const auto & size : { std::pair < int, int >{ 8, 4 }, std::pair < int, int >{ 9, 4 } })
   {

      context.m_straCall.clear();

      pixels.resize((size_t) (size.first * size.second));

      const auto iHandleBefore = image.m_iHandle;

      image.update(&context, size.first, size.second, pixels.data(), 24);

      EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "delete " + std::to_string(iHandleBefore), "create " + std::to_string(size.first) + "x" + std::to_string(size.second) + " 0 24", "update " + std::to_string(iHandleBefore + 1) }));

   }

}


TEST(ContextImage, TwoRefusalsLeaveNoImageAndTheNextCallTriesAgain)
{

   image_recording_context context;

   std::vector < unsigned int > pixels(4);

   ::context_image image;

   context.m_iRefusals = 2;

   image.update(&context, 2, 2, pixels.data(), -1);

   EXPECT_LE(image.m_iHandle, 0);

   EXPECT_EQ(context.m_straCall.size(), 2u) << "two tries, no update";

   context.m_straCall.clear();

   image.update(&context, 2, 2, pixels.data(), -1);

   EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "create 2x2 0 -1", "update 1" }));

   // One refusal: the second try's picture gets the pixels.
   ::context_image imageSecond;

   context.m_straCall.clear();

   context.m_iRefusals = 1;

   context.m_iNext = 1;

   imageSecond.update(&context, 2, 2, pixels.data(), -1);

   EXPECT_EQ(context.m_straCall, (std::vector < std::string > { "create 2x2 0 -1", "create 2x2 0 -1", "update 1" }));

   image.m_strPath = "logo";

   image.reset();

   EXPECT_EQ(image.m_iHandle, -1);

   EXPECT_TRUE(image.m_strPath.is_empty());

   ::context_image imageEmpty;

   imageEmpty.reset();

   EXPECT_EQ(imageEmpty.m_iHandle, -1);

   // No picture, or no context: a layer's upload asks for nothing.
   context.m_straCall.clear();

   ::app_layer::update_image_handle(imageEmpty, &context, nullptr);

   ::app_layer::update_image_handle(imageEmpty, nullptr, nullptr);

   EXPECT_TRUE(context.m_straCall.empty());

   EXPECT_EQ(imageEmpty.m_iHandle, -1);

}
