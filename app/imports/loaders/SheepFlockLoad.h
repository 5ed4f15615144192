#pragma once
// Loading the sheep of a flock file into the open data set as individually
// recorded animals: each sheep with its group, breed, arrival (a birth when
// bred in the flock, else a purchase), departure when sold or dead, last
// weighing and scan.  Sheep that cannot be created are listed in
// ERROR\RejectedSheep.LOG under the program folder.
//
// The flock file is comma-separated text (no quoting; fields trimmed).  Its
// first line is a heading line naming, in any order and any case, the
// members of the flock record (CSheepDetails) each column fills; unknown
// headings are ignored and a member without a column stays empty.  Members:
//   FlockBookNo (required, the sheep's key: one line per flock book number),
//   RightEarTag, LeftEarTag (the full ear tag is right followed by left),
//   ManagementCode, Prefix, AnimalName, EID, Group, Sex ("M" a male, anything
//   else a female), Breed, BreedDesc, Comment, SRCode, PIStatus,
//   BreederFlockCode, FileFlockCode, OwnerFlockCode, Sold, Dead (set by "Y"),
//   WeightDate, Weight, PDDate, PDResult, PDWeeks, AIRam, DamBreed,
//   DamFlockBookNo, SireBreed, SireFlockBookNo, NoInLambing, ServiceMethod,
//   Registered, DateRegistered;
//   DoB: for the flock file (file type 6) yyyymmdd, or empty for 1 January of
//   the year the right ear tag ends in (else 1 January 1985); other types a
//   date.  WeightDate and PDDate are dates read day first ("05/03/2024" is 5
//   March); empty means no weighing or scan.  Weight, PDResult and PDWeeks
//   are numbers (PDWeeks 8 when empty).
// A line with fewer fields than headings, a repeated or missing flock book
// number, a value that cannot be read, or a number past what it is kept in
// (PDResult a whole number, PDWeeks one whose days, seven to the week, are
// one too, Weight a single) stops the load naming the line and the reason.
#include "libs/animals/model/CSheepDetails.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class CShowProgress;

namespace Animal_Functions {

// The flock records in file order, each keyed by its flock book number.
using SheepFlockRecords = std::vector<std::shared_ptr<CSheepDetails>>;
// A breed code as a file gives it -> the data set's breed code.
using SheepBreedMap = QHash<QString, QString>;

// The file type of the flock file as the recording-disk unpacking reports it.
constexpr int kSheepFlockFileType = 6;

// The whole load for a sheep stock type, in one transaction under the
// Control lock ("Sheep Load"): a refused lock does nothing.  The data set is
// left as it was, and the lock free, when the load stops: a breed code that
// already stands for another sheep breed is told to the user; any other
// error is passed to the caller.
void LoadSheepFlockFile(int intFileType, const QString& strPath, const QString& strStockType, bool blnShowProgress,
                        CShowProgress* objProgress);

// The flock records of the file (see the layout above); writes nothing.
SheepFlockRecords ReadSheepFlockFile(const QString& strPath, int intFileType);

// Writes the sheep of the records (breed map built first into breeds).
void LoadSheepFlockRecords(int intFileType, SheepFlockRecords& records, const QString& strStockType,
                           SheepBreedMap& breeds, bool blnShowProgress, CShowProgress* objProgress);

// A new breed map: "DEFAULT", the country codes, then the data set's sheep
// breeds under their own codes.
void LoadSheepBreedMap(int intFileType, SheepBreedMap& breeds);

// The country breed codes of the flock file (type 6), their breeds found or
// created; empty for any other type.
void LoadFlockBreedCountries(int intFileType, SheepBreedMap& countries);

// Adds "DEFAULT" (breed "BFS") and the country codes to the breed map.
void AddDefaultSheepBreeds(SheepBreedMap& breeds, const SheepBreedMap& countries);

// Finds the sheep breed with that description, or creates it under the code
// (cut to the width of the breed code), and maps the code to it.  A code that
// already stands for another sheep breed is told to the user and raises
// kDuplicateSheepBreed.
void CheckSheepBreed(SheepBreedMap& breeds, const QString& strBreedCode, const QString& strDescription);
constexpr long kDuplicateSheepBreed = 3022;

} // namespace Animal_Functions
