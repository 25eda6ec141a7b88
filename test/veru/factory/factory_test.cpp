#include "trace_recorder.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/platform/logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>


namespace factory_test
{


   class shape :
      virtual public ::particle
   {
   public:

      virtual int corners() { return 0; }

   };


   class triangle :
      public ::factory_test::shape
   {
   public:

      int corners() override { return 3; }

   };


   class square :
      public ::factory_test::shape
   {
   public:

      int corners() override { return 4; }

   };


   // Remembers who initialized it.
   class initialized_shape :
      public ::factory_test::shape
   {
   public:

      ::particle * m_pparticleOwner = nullptr;
      int m_iInitialize = 0;

      void initialize(::particle * pparticleOwner) override
      {

         m_pparticleOwner = pparticleOwner;

         m_iInitialize++;

         ::particle::initialize(pparticleOwner);

      }

   };


   // Counts its destructions, to see an item released.
   class counted_item :
      public ::factory::factory_item < ::factory_test::triangle, ::factory_test::shape >
   {
   public:

      static int s_iDestroyed;

      ~counted_item() override { s_iDestroyed++; }

   };

   int counted_item::s_iDestroyed = 0;


   struct record :
      virtual public ::particle
   {
   };


   class classic :
      virtual public ::particle
   {
   };


   class compress :
      virtual public ::particle
   {
   };


   class unrelated :
      virtual public ::particle
   {
   };


   // Makes an object that is not the interface it is filed under.
   class wrong_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override
      {

         return ::pointer < ::particle >::adopt(new ::factory_test::unrelated());

      }

   };


   // Makes nothing, as a failed allocation does.
   class empty_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override
      {

         return {};

      }

   };


   using recording_factory = ::factory_test::trace_recorder < ::factory::factory >;
   using recording_particle = ::factory_test::trace_recorder < ::particle >;


   template < typename TYPE >
   ::pointer < TYPE > make_new()
   {

      return ::pointer < TYPE >::adopt(new TYPE());

   }


   // Case item kinds: 0 none, 1 one that makes nothing, 2 one that makes another type.
   void file_compress_item(::factory::factory * pfactory, int iItem)
   {

      auto & pitemEntry = pfactory->get_factory_item(::factory::key_of < ::factory_test::compress >());

      if (iItem == 1)
      {

         pitemEntry = make_new < ::factory_test::empty_item >();

      }
      else if (iItem == 2)
      {

         pitemEntry = make_new < ::factory_test::wrong_item >();

      }

   }


   std::string message_of(const ::exception & exception)
   {

      return exception.m_strMessage.c_str();

   }


} // namespace factory_test


using ::factory_test::file_compress_item;
using ::factory_test::make_new;
using ::factory_test::message_of;


TEST(FactoryKey, KeyIsTheTypeNameWithoutItsKeyword)
{

   EXPECT_STREQ(::factory::key_of < ::factory_test::shape >().as_string().c_str(), "factory_test::shape");
   EXPECT_STREQ(::factory::key_of < ::factory_test::record >().as_string().c_str(), "factory_test::record");
   EXPECT_STREQ(::factory::key_of < ::factory_test::classic >().as_string().c_str(), "factory_test::classic");
   EXPECT_EQ(::factory::key_of < ::logger >().m_etype, e_atom_text);

   struct case_text { const char * m_pszInput; const char * m_pszKey; };

   const case_text casea[] =
   {
      { "class platform::application", "platform::application" },
      { "struct nano::http::get", "nano::http::get" },
      { "classic", "classic" },
      { "structure", "structure" },
      { "class", "class" },
      { "mutex", "mutex" },
      { "", "" },
   };

   for (auto & c : casea)
   {

      EXPECT_STREQ(::type_name_to_string(c.m_pszInput).c_str(), c.m_pszKey) << "input: \"" << c.m_pszInput << "\"";

   }

   EXPECT_STREQ(::type_name_to_string(nullptr).c_str(), "");

}


TEST(FactoryRegistration, SecondRegistrationReplacesTheFirstAndReleasesIt)
{

   auto pfactory = make_new < ::factory::factory >();

   ::factory_test::counted_item::s_iDestroyed = 0;

   auto & pitemEntry = ::factory::get_factory_item < ::factory_test::shape >(pfactory);

   pitemEntry = ::pointer < ::factory::factory_item_interface >::adopt(new ::factory_test::counted_item());

   ASSERT_TRUE(pfactory->has_factory_item(::factory::key_of < ::factory_test::shape >()));

   pfactory->add_factory_item < ::factory_test::square, ::factory_test::shape >();

   EXPECT_EQ(::factory_test::counted_item::s_iDestroyed, 1);

   auto pshape = pfactory->create < ::factory_test::shape >(nullptr);

   ASSERT_TRUE(pshape);
   EXPECT_EQ(pshape->corners(), 4);
   EXPECT_EQ(pshape->m_countReference, 1);
   EXPECT_STREQ(pitemEntry->base_type_name().c_str(), "factory_test::shape");
   EXPECT_STREQ(pitemEntry->implementation_type_name().c_str(), "factory_test::square");

}


TEST(FactoryRegistration, LookupOfUnregisteredInterfaceLeavesEmptyEntryThatRegistrationFills)
{

   auto pfactory = make_new < ::factory::factory >();

   auto atom = ::factory::key_of < ::factory_test::shape >();

   EXPECT_FALSE(pfactory->has_factory_item(atom));

   auto & pitemEntry = pfactory->get_factory_item(atom);

   EXPECT_FALSE(::factory::has_item(pitemEntry));
   EXPECT_EQ(pfactory->get_count(), 1);
   EXPECT_FALSE(pfactory->has_factory_item(atom));

   pfactory->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   EXPECT_EQ(pfactory->get_count(), 1);
   EXPECT_TRUE(::factory::has_item(pitemEntry)) << "the registration fills the entry the lookup made";
   EXPECT_TRUE(pfactory->has_factory_item(atom));

}


TEST(FactoryItem, CreatesTheConcreteClassWithOneReferenceAndDeletesIt)
{

   ::factory::factory_item < ::factory_test::triangle, ::factory_test::shape > item;

   auto pparticle = item.__call__create_particle();

   ASSERT_TRUE(pparticle);
   EXPECT_NE(dynamic_cast < ::factory_test::triangle * >(pparticle.get()), nullptr);
   EXPECT_EQ(pparticle->m_countReference, 1);

   item.delete_object(nullptr);

   item.delete_object(new ::factory_test::square());

}


TEST(FactoryItem, InterfaceSlotsThrowInterfaceOnly)
{

   ::factory::factory_item_interface item;

   EXPECT_THROW(item.base_type_name(), ::interface_only);
   EXPECT_THROW(item.implementation_type_name(), ::interface_only);
   EXPECT_THROW(item.__call__create_particle(), ::interface_only);
   EXPECT_THROW(item.delete_object(nullptr), ::interface_only);

}


TEST(FactoryCreate, CreateWithoutItemRaisesNoFactory)
{

   auto pfactory = make_new < ::factory::factory >();

   try
   {

      pfactory->create < ::factory_test::compress >(nullptr);

      FAIL() << "create<compress> without an item returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) 0xFFFFFFFF8000001DLL);

   }

}


TEST(FactoryCreate, CreateInitializesWithTheInitializerAndGivesEmptyForAnotherType)
{

   auto pfactory = make_new < ::factory::factory >();

   auto pparticleInitializer = make_new < ::factory_test::recording_particle >();

   pfactory->add_factory_item < ::factory_test::initialized_shape, ::factory_test::shape >();

   auto pshape = pfactory->create < ::factory_test::shape >(pparticleInitializer);

   ASSERT_TRUE(pshape);

   EXPECT_EQ(dynamic_cast < ::factory_test::initialized_shape * >(pshape.get())->m_pparticleOwner, (::particle *) pparticleInitializer.get());

   auto pshapeWithout = pfactory->create < ::factory_test::shape >(nullptr);

   ASSERT_TRUE(pshapeWithout);

   EXPECT_EQ(dynamic_cast < ::factory_test::initialized_shape * >(pshapeWithout.get())->m_iInitialize, 0) << "no initializer: not initialized";

   pfactory->get_factory_item(::factory::key_of < ::factory_test::compress >()) = make_new < ::factory_test::wrong_item >();

   EXPECT_FALSE(pfactory->create < ::factory_test::compress >(nullptr));

}


TEST(FactoryCreate, ConstructTracesAndThrowsEachMiss)
{

   struct case_construct { const char * m_pszCase; int m_iItem; const char * m_pszMessage; };

   const case_construct casea[] =
   {
      { "no item", 0, "Factory hasn't creator for type \"factory_test::compress\"" },
      { "item makes nothing", 1, "Couldn't __call__create_particle for type \"factory_test::compress\"" },
      { "item makes another type", 2, "Created element is not of the base type \"factory_test::compress\"" },
   };

   for (auto & c : casea)
   {

      auto pfactory = make_new < ::factory_test::recording_factory >();

      file_compress_item(pfactory, c.m_iItem);

      ::pointer < ::factory_test::compress > p;

      try
      {

         pfactory->construct(p);

         ADD_FAILURE() << c.m_pszCase << ": no exception";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(message_of(exception), c.m_pszMessage) << c.m_pszCase;

      }

      ASSERT_EQ(pfactory->m_straTrace.size(), 1u) << c.m_pszCase;
      EXPECT_EQ(pfactory->m_straTrace[0], std::string("4 ") + c.m_pszMessage) << c.m_pszCase;
      EXPECT_FALSE(p) << c.m_pszCase;

   }

}


TEST(FactoryConstruct, CommonFormWithoutEntryTracesErrorAndThrowsNoFactoryForType)
{

   auto pfactory = make_new < ::factory::factory >();

   auto pparticleCreator = make_new < ::factory_test::recording_particle >();

   ::pointer < ::logger > plogger;

   try
   {

      ::factory::__øconstruct(pparticleCreator, pfactory, plogger);

      FAIL() << "__øconstruct<logger> without an entry returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(message_of(exception), "No factory for type : 'logger'");

   }

   ASSERT_EQ(pparticleCreator->m_straTrace.size(), 1u);
   EXPECT_EQ(pparticleCreator->m_straTrace[0], "5 No factory for type : 'logger'");
   EXPECT_FALSE(plogger);

   // Without a creator there is nobody to trace through: the same exception all the same.
   EXPECT_THROW(::factory::__øconstruct((::particle *) nullptr, pfactory, plogger), ::exception);

}


TEST(FactoryConstruct, CommonFormInitializesTheNewObjectWithItsCreator)
{

   auto pfactory = make_new < ::factory::factory >();

   auto pparticleCreator = make_new < ::factory_test::recording_particle >();

   pfactory->add_factory_item < ::factory_test::initialized_shape, ::factory_test::shape >();

   ::pointer < ::factory_test::shape > pshape = make_new < ::factory_test::square >();

   ::factory::__øconstruct(pparticleCreator, pfactory, pshape);

   auto pshapeMade = dynamic_cast < ::factory_test::initialized_shape * >(pshape.get());

   ASSERT_NE(pshapeMade, nullptr) << "the target's previous object was replaced";
   EXPECT_EQ(pshapeMade->m_pparticleOwner, (::particle *) pparticleCreator.get());
   EXPECT_EQ(pshape->m_countReference, 1);

   auto pcompress = make_new < ::factory_test::compress >();

   pfactory->get_factory_item(::factory::key_of < ::factory_test::compress >()) = make_new < ::factory_test::wrong_item >();

   try
   {

      ::factory::__øconstruct(pparticleCreator, pfactory, pcompress);

      FAIL() << "an object of another type was taken";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(message_of(exception), "") << "this failure carries no text";

   }

   EXPECT_FALSE(pcompress) << "the object of another type was let go and the target left empty";

   EXPECT_THROW(::factory::__øconstruct(pparticleCreator, (::factory::factory *) nullptr, pcompress), ::exception);

}


TEST(FactoryConstruct, SystemFormTexts)
{

   struct case_system { const char * m_pszCase; int m_iItem; const char * m_pszMessage; };

   const case_system casea[] =
   {
      { "no item", 0, "matter::__øconstruct has failed to find factory_item for type \"factory_test::compress\"" },
      // The doubled "s" is the text as it has always been written; logs may be searched for it.
      { "item makes nothing", 1, "matter::__øconstruct no memory to allocate implementation of type \"factory_test::compresss\"" },
      { "item makes another type", 2, "matter::__øconstruct object(factory_test::unrelated) is not of type \"factory_test::compress\"" },
   };

   for (auto & c : casea)
   {

      auto pfactory = make_new < ::factory::factory >();

      file_compress_item(pfactory, c.m_iItem);

      ::pointer < ::factory_test::compress > p;

      if (c.m_iItem == 0)
      {

         p = make_new < ::factory_test::compress >();

      }

      auto pBefore = p.m_p;

      try
      {

         ::factory::system_construct(pfactory, p);

         ADD_FAILURE() << c.m_pszCase << ": no exception";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(message_of(exception), c.m_pszMessage) << c.m_pszCase;

      }

      if (c.m_iItem == 0)
      {

         EXPECT_EQ(p.m_p, pBefore) << "the caller's pointer is left as it was";

      }

   }

}


TEST(FactoryConstruct, CreateByAtomUsesTheGivenFactory)
{

   auto pfactory = make_new < ::factory::factory >();

   pfactory->add_factory_item < ::factory_test::square, ::factory_test::shape >();

   ::pointer < ::particle > pparticle;

   ::factory::create_by_atom(nullptr, pparticle, ::factory::key_of < ::factory_test::shape >(), pfactory);

   ASSERT_TRUE(pparticle);
   EXPECT_NE(dynamic_cast < ::factory_test::square * >(pparticle.get()), nullptr);

   EXPECT_THROW(::factory::create_by_atom(nullptr, pparticle, ::factory::key_of < ::factory_test::compress >(), pfactory), ::exception);

}


TEST(FactoryMerge, OtherEntriesReplaceAndEmptyOnesAreSkipped)
{

   auto pfactoryTarget = make_new < ::factory::factory >();

   auto pfactorySource = make_new < ::factory::factory >();

   pfactoryTarget->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   pfactoryTarget->add_factory_item < ::factory_test::classic, ::factory_test::classic >();

   pfactorySource->add_factory_item < ::factory_test::square, ::factory_test::shape >();

   // A lookup's empty entry in the source must not erase the target's item.
   pfactorySource->get_factory_item(::factory::key_of < ::factory_test::classic >());

   pfactoryTarget->merge(pfactorySource);

   EXPECT_EQ(pfactoryTarget->create < ::factory_test::shape >(nullptr)->corners(), 4);
   EXPECT_TRUE(pfactoryTarget->has_factory_item(::factory::key_of < ::factory_test::classic >()));
   EXPECT_EQ(pfactoryTarget->get_item(::factory::key_of < ::factory_test::shape >()).m_p,
      pfactorySource->get_item(::factory::key_of < ::factory_test::shape >()).m_p) << "the item is shared, not copied";

}


TEST(FactoryParticle, CreateParticleByKeyAndWithoutItem)
{

   auto pfactory = make_new < ::factory::factory >();

   pfactory->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   auto pparticle = pfactory->create_particle(::factory::key_of < ::factory_test::shape >());

   EXPECT_NE(dynamic_cast < ::factory_test::triangle * >(pparticle.get()), nullptr);
   EXPECT_FALSE(pfactory->create_particle(::factory::key_of < ::factory_test::compress >()));

}


TEST(FactoryParticle, EachCreationIsANewObjectAndAMissCreatesNothing)
{

   auto pfactory = make_new < ::factory::factory >();

   pfactory->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   auto key = ::factory::key_of < ::factory_test::shape >();

   auto pparticleFirst = pfactory->create_particle(key);

   auto pparticleSecond = pfactory->create_particle(key);

   ASSERT_TRUE(pparticleFirst);
   ASSERT_TRUE(pparticleSecond);
   EXPECT_NE(pparticleFirst.m_p, pparticleSecond.m_p);

   auto keyMissing = ::factory::key_of < ::factory_test::compress >();

   EXPECT_FALSE(pfactory->create_particle(keyMissing));
   EXPECT_FALSE(pfactory->has_factory_item(keyMissing)) << "the miss left an empty entry, not an item";

}


TEST(FactoryMerge, SameItemChangesNothingAndAnotherItemWins)
{

   auto pfactoryTarget = make_new < ::factory::factory >();

   auto pfactorySame = make_new < ::factory::factory >();

   auto pfactoryOther = make_new < ::factory::factory >();

   auto key = ::factory::key_of < ::factory_test::shape >();

   pfactoryTarget->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   pfactorySame->get_factory_item(key) = pfactoryTarget->get_item(key);

   auto pitemBefore = pfactoryTarget->get_item(key);

   pfactoryTarget->merge(pfactorySame);

   EXPECT_EQ(pfactoryTarget->get_item(key).m_p, pitemBefore.m_p);

   pfactoryTarget->merge(nullptr);

   pfactoryTarget->merge(pfactoryTarget);

   EXPECT_EQ(pfactoryTarget->get_item(key).m_p, pitemBefore.m_p) << "none and itself merge nothing";

   pfactoryOther->add_factory_item < ::factory_test::square, ::factory_test::shape >();

   pfactoryTarget->merge(pfactoryOther);

   EXPECT_EQ(pfactoryTarget->create < ::factory_test::shape >(nullptr)->corners(), 4);

}


TEST(FactoryConcurrency, RegistrationsAndMergesRaceSafelyWithCreations)
{

   auto pfactory = make_new < ::factory::factory >();

   auto pfactorySquare = make_new < ::factory::factory >();

   pfactorySquare->add_factory_item < ::factory_test::square, ::factory_test::shape >();

   pfactory->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

   std::atomic < int > iBadCorners { 0 };

   std::thread threadRegister([&]
   {

      for (int i = 0; i < 2000; i++)
      {

         if (i % 2)
         {

            pfactory->add_factory_item < ::factory_test::triangle, ::factory_test::shape >();

         }
         else
         {

            pfactory->merge(pfactorySquare);

         }

      }

   });

   // The merged factory changes too while merges copy it.
   std::thread threadRegisterSource([&]
   {

      for (int i = 0; i < 2000; i++)
      {

         pfactorySquare->add_factory_item < ::factory_test::square, ::factory_test::shape >();

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      auto pshape = pfactory->create < ::factory_test::shape >(nullptr);

      int iCorners = pshape ? pshape->corners() : 0;

      if (iCorners != 3 && iCorners != 4)
      {

         iBadCorners++;

      }

      // Lookups of new keys insert entries while the other threads register and merge.
      pfactory->get_factory_item(::atom(("key " + std::to_string(i)).c_str()));

      if (!pfactory->has_factory_item(::factory::key_of < ::factory_test::shape >()))
      {

         iBadCorners++;

      }

   }

   threadRegister.join();

   threadRegisterSource.join();

   EXPECT_EQ(iBadCorners.load(), 0);

}
