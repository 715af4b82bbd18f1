#pragma once

namespace Import::Stock {

// Makes the stock media of the import collection (sounds, a music loop,
// sample videos and backgrounds, all generated here) below the stock
// imports folder of the resources folder and saves one import bundle for
// each, with a preview. A music track's item lies in the user's music
// library and is fetched there from the stock folder; its category is its
// theme. A medium that could not be made gets no bundle.
// False when a file or bundle could not be written.
bool write();

}  // namespace Import::Stock
