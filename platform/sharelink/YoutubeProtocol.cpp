#include "sharelink/YoutubeProtocol.h"

#include "sharelink/LoopbackReceiver.h"
#include "sharelink/MemoryStore.h"
#include "sharelink/Pkce.h"
#include "sharelink/WebAddress.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMimeDatabase>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtCore/QVariant>
#include <QtGui/QDesktopServices>
#include <QtGui/QPixmap>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <glog/logging.h>

#include <map>
#include <vector>

namespace Korvel::Social {

const QString YoutubeProtocol::FIELD_TITLE = QStringLiteral("title");
const QString YoutubeProtocol::FIELD_DESCRIPTION = QStringLiteral("description");
const QString YoutubeProtocol::FIELD_TAGS = QStringLiteral("tags");
const QString YoutubeProtocol::FIELD_CATEGORY_ID = QStringLiteral("categoryId");
const QString YoutubeProtocol::FIELD_PRIVACY = QStringLiteral("privacyStatus");

namespace {

const QString ACCESS_KEY = QStringLiteral("youtube/accessToken");
const QString REFRESH_KEY = QStringLiteral("youtube/refreshToken");
const int TRANSFER_TIMEOUT_MS = 60000;
// Interruptions in a row, without progress, that an upload survives.
const int MAX_STALLS = 3;

bool isLoopbackRedirect(const QUrl& address) {
    return address.isValid() && address.scheme() == QLatin1String("http") &&
           QHostAddress(address.host()).isLoopback();
}

int statusOf(QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

QJsonObject jsonOf(const QByteArray& data) { return QJsonDocument::fromJson(data).object(); }

QByteArray formOf(const std::initializer_list<std::pair<const char*, QString>>& fields) {
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return form;
}

// The first byte after the range the server holds ("bytes=0-999": 1000).
qint64 afterRange(QNetworkReply* reply) {
    const QByteArray range = reply->rawHeader("Range");
    const int dash = range.lastIndexOf('-');
    if (!range.startsWith("bytes=") || dash < 0)
        return 0;
    bool ok = false;
    const qint64 last = range.mid(dash + 1).toLongLong(&ok);
    return ok ? last + 1 : 0;
}

QString text(const char* source) { return QCoreApplication::translate("YoutubeProtocol", source); }

struct Request {
    qint64 id = 0;
    QPointer<QObject> context;
    QMetaObject::Connection watch;
    std::function<void(RequestResult, const QVariant&)> answer;
    QPointer<QNetworkReply> reply;
    // Sign-in.
    std::unique_ptr<LoopbackReceiver> receiver;
    std::unique_ptr<QTimer> timeout;
    QByteArray state;
    QByteArray verifier;
    QString redirect;
    // Upload.
    std::unique_ptr<QFile> file;
    qint64 total = 0;
    qint64 next = 0;
    QUrl session;
    YoutubeProtocol::ProgressCallback progress;
    int stalls = 0;
};

}  // namespace

struct YoutubeProtocol::Impl {
    using Handler = std::function<void(QNetworkReply*)>;

    YoutubeProtocol* self;
    OAuth2::AuthInfo info;
    Endpoints endpoints = defaultEndpoints();
    MemoryStore memory;
    QPointer<O0AbstractStore> store;
    QString applicationName;
    qint64 chunkSize = 4 * 256 * 1024;
    int signInTimeout = 5 * 60 * 1000;
    QString signInError;
    QNetworkAccessManager network;
    qint64 lastId = 0;
    std::map<qint64, std::unique_ptr<Request>> requests;

    O0AbstractStore& tokens() { return store ? *store : static_cast<O0AbstractStore&>(memory); }

    Request* find(qint64 id) {
        const auto it = requests.find(id);
        return it == requests.end() ? nullptr : it->second.get();
    }

    Request& start(QObject* context, std::function<void(RequestResult, const QVariant&)> answer) {
        auto request = std::make_unique<Request>();
        request->id = ++lastId;
        request->context = context ? context : self;
        request->answer = std::move(answer);
        const qint64 id = request->id;
        request->watch = QObject::connect(request->context, &QObject::destroyed, self,
                                          [this, id] { finish(id, Cancelled, {}, false); });
        return *requests.emplace(id, std::move(request)).first->second;
    }

    // Ends the request; its answer is posted to its context unless
    // `answer` is false.
    void finish(qint64 id, RequestResult result, const QVariant& payload = {}, bool answer = true) {
        const auto it = requests.find(id);
        if (it == requests.end())
            return;
        std::unique_ptr<Request> request = std::move(it->second);
        requests.erase(it);
        if (request->reply) {
            request->reply->disconnect(self);
            request->reply->abort();
            request->reply->deleteLater();
        }
        QObject::disconnect(request->watch);
        if (!request->context || !answer)
            return;
        auto callback = request->answer;
        QMetaObject::invokeMethod(
            request->context, [callback, result, payload] { callback(result, payload); }, Qt::QueuedConnection);
    }

    void later(std::function<void()> work) { QMetaObject::invokeMethod(self, std::move(work), Qt::QueuedConnection); }

    QNetworkRequest requestTo(const QUrl& address) const {
        QNetworkRequest request(address);
        request.setTransferTimeout(TRANSFER_TIMEOUT_MS);
        if (!applicationName.isEmpty())
            request.setHeader(QNetworkRequest::UserAgentHeader, applicationName);
        return request;
    }

    // The handler runs only while the request lives, and not after a cancel.
    void send(qint64 id, const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
              const Handler& handler) {
        Request* owner = find(id);
        if (!owner)
            return;
        QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
        owner->reply = reply;
        QObject::connect(reply, &QNetworkReply::finished, self, [this, id, reply, handler] {
            reply->deleteLater();
            Request* owner = find(id);
            if (!owner || owner->reply != reply)
                return;
            owner->reply = nullptr;
            handler(reply);
        });
        if (owner->progress && verb == "PUT" && !body.isEmpty()) {
            QObject::connect(reply, &QNetworkReply::uploadProgress, self, [this, id](qint64 sent, qint64 size) {
                if (Request* owner = find(id); owner && size > 0)
                    owner->progress(id, static_cast<int>(100 * (owner->next + sent) / owner->total));
            });
        }
    }

    // With the access token; a refusal (401) refreshes the token once and
    // sends the request again.
    void sendAuthorized(qint64 id, const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                        const Handler& handler, bool refreshed = false) {
        QNetworkRequest authorized = request;
        authorized.setRawHeader("Authorization", "Bearer " + tokens().value(ACCESS_KEY).toUtf8());
        send(id, authorized, verb, body, [=](QNetworkReply* reply) {
            if (statusOf(reply) != 401 || refreshed) {
                handler(reply);
                return;
            }
            refresh(id, [=](bool renewed) {
                if (renewed)
                    sendAuthorized(id, request, verb, body, handler, true);
                else
                    finish(id, Failure);
            });
        });
    }

    void refresh(qint64 id, const std::function<void(bool)>& then) {
        const QString refreshToken = tokens().value(REFRESH_KEY);
        if (refreshToken.isEmpty()) {
            then(false);
            return;
        }
        QNetworkRequest request = requestTo(endpoints.token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const QByteArray form = formOf({{"grant_type", QStringLiteral("refresh_token")},
                                        {"refresh_token", refreshToken},
                                        {"client_id", info.clientId},
                                        {"client_secret", info.clientSecret}});
        send(id, request, "POST", form, [this, then](QNetworkReply* reply) {
            const int status = statusOf(reply);
            const QJsonObject answer = jsonOf(reply->readAll());
            const QString access = answer.value(QStringLiteral("access_token")).toString();
            if (status == 200 && !access.isEmpty()) {
                keepTokens(answer);
                then(true);
                return;
            }
            LOG(WARNING) << "The video-hosting access could not be renewed: HTTP " << status;
            // A refused refresh token signs the user out.
            if (status == 400 || status == 401)
                clearTokens();
            then(false);
        });
    }

    void keepTokens(const QJsonObject& answer) {
        tokens().setValue(ACCESS_KEY, answer.value(QStringLiteral("access_token")).toString());
        const QString refreshToken = answer.value(QStringLiteral("refresh_token")).toString();
        if (!refreshToken.isEmpty())
            tokens().setValue(REFRESH_KEY, refreshToken);
    }

    void clearTokens() {
        tokens().setValue(ACCESS_KEY, QString());
        tokens().setValue(REFRESH_KEY, QString());
    }

    // Sign-in.

    void cancelSignIns() {
        std::vector<qint64> pending;
        for (const auto& [id, request] : requests)
            if (request->receiver)
                pending.push_back(id);
        for (const qint64 id : pending)
            finish(id, Cancelled);
    }

    void failSignIn(qint64 id, const QString& why) {
        if (!find(id))
            return;
        signInError = why;
        finish(id, Failure);
    }

    bool arrived(qint64 id, const QUrlQuery& query) {
        Request* request = find(id);
        if (!request)
            return false;
        const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        const bool stateMatches = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toUtf8() ==
                                  request->state;
        if (!stateMatches)
            LOG(WARNING) << "A sign-in answer with a wrong state was refused";
        if (!stateMatches || code.isEmpty() || query.hasQueryItem(QStringLiteral("error"))) {
            later([this, id] { failSignIn(id, text("The sign-in was refused.")); });
            return false;
        }
        later([this, id, code] { exchange(id, code); });
        return true;
    }

    void exchange(qint64 id, const QString& code) {
        Request* request = find(id);
        if (!request)
            return;
        request->timeout.reset();
        QNetworkRequest post = requestTo(endpoints.token);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const QByteArray form = formOf({{"grant_type", QStringLiteral("authorization_code")},
                                        {"code", code},
                                        {"client_id", info.clientId},
                                        {"client_secret", info.clientSecret},
                                        {"redirect_uri", request->redirect},
                                        {"code_verifier", QString::fromLatin1(request->verifier)}});
        send(id, post, "POST", form, [this, id](QNetworkReply* reply) {
            const int status = statusOf(reply);
            const QJsonObject answer = jsonOf(reply->readAll());
            if (status != 200 || answer.value(QStringLiteral("access_token")).toString().isEmpty()) {
                LOG(WARNING) << "The video-hosting sign-in failed at the token request: HTTP " << status;
                failSignIn(id, text("The sign-in was not accepted by the service."));
                return;
            }
            keepTokens(answer);
            finish(id, Success);
        });
    }

    // The account.

    void account(qint64 id, const std::function<void(const QJsonObject&)>& then) {
        sendAuthorized(id, requestTo(endpoints.account), "GET", {}, [this, id, then](QNetworkReply* reply) {
            const int status = statusOf(reply);
            if (status != 200) {
                LOG(WARNING) << "The video-hosting account could not be read: HTTP " << status;
                finish(id, Failure);
                return;
            }
            then(jsonOf(reply->readAll()));
        });
    }

    // Upload.

    void initiate(qint64 id, const QMap<QString, QString>& fields, const QString& path) {
        QJsonArray tags;
        for (const QString& tag : fields.value(FIELD_TAGS).split(QLatin1Char(',')))
            if (!tag.trimmed().isEmpty())
                tags.append(tag.trimmed());
        QJsonObject snippet{{QStringLiteral("title"), fields.value(FIELD_TITLE)},
                            {QStringLiteral("description"), fields.value(FIELD_DESCRIPTION)},
                            {QStringLiteral("tags"), tags}};
        if (!fields.value(FIELD_CATEGORY_ID).isEmpty())
            snippet.insert(QStringLiteral("categoryId"), fields.value(FIELD_CATEGORY_ID));
        QJsonObject status;
        if (!fields.value(FIELD_PRIVACY).isEmpty())
            status.insert(QStringLiteral("privacyStatus"), fields.value(FIELD_PRIVACY));
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("snippet"), snippet},
                                                          {QStringLiteral("status"), status}})
                                    .toJson(QJsonDocument::Compact);
        QNetworkRequest request = requestTo(endpoints.upload);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=UTF-8"));
        request.setRawHeader("X-Upload-Content-Length", QByteArray::number(find(id)->total));
        request.setRawHeader("X-Upload-Content-Type",
                             QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8());
        sendAuthorized(id, request, "POST", body, [this, id](QNetworkReply* reply) {
            const int status = statusOf(reply);
            const QUrl session = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            // The token goes only where the upload began.
            const bool sameServer = session.scheme() == endpoints.upload.scheme() &&
                                    session.host() == endpoints.upload.host() &&
                                    session.port() == endpoints.upload.port();
            if (status != 200 || !reply->hasRawHeader("Location") || !sameServer) {
                LOG(WARNING) << "The video upload could not start: HTTP " << status;
                finish(id, Failure);
                return;
            }
            find(id)->session = session;
            sendChunk(id);
        });
    }

    void sendChunk(qint64 id) {
        Request* request = find(id);
        const qint64 length = std::min(chunkSize, request->total - request->next);
        QByteArray chunk;
        if (request->file->seek(request->next))
            chunk = request->file->read(length);
        if (chunk.size() != length) {
            LOG(ERROR) << "The exported file could not be read for the upload";
            finish(id, Failure);
            return;
        }
        QNetworkRequest put = requestTo(request->session);
        put.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        put.setRawHeader("Content-Range", "bytes " + QByteArray::number(request->next) + '-' +
                                              QByteArray::number(request->next + length - 1) + '/' +
                                              QByteArray::number(request->total));
        sendAuthorized(id, put, "PUT", chunk, [this, id](QNetworkReply* reply) { uploaded(id, reply); });
    }

    // Asks how much of the file the server holds after an interruption.
    void queryStatus(qint64 id) {
        Request* request = find(id);
        QNetworkRequest put = requestTo(request->session);
        put.setRawHeader("Content-Range", "bytes */" + QByteArray::number(request->total));
        sendAuthorized(id, put, "PUT", {}, [this, id](QNetworkReply* reply) { uploaded(id, reply); });
    }

    void uploaded(qint64 id, QNetworkReply* reply) {
        Request* request = find(id);
        const int status = statusOf(reply);
        if (status == 200 || status == 201) {
            const QString videoId = jsonOf(reply->readAll()).value(QStringLiteral("id")).toString();
            const QUrl video(endpoints.video.arg(QString::fromLatin1(QUrl::toPercentEncoding(videoId))));
            if (videoId.isEmpty() || !isWebAddress(video)) {
                LOG(WARNING) << "The video upload ended without the video's address";
                finish(id, Failure);
                return;
            }
            request->progress(id, 100);
            finish(id, Success, video);
            return;
        }
        if (status == 308) {
            const qint64 held = afterRange(reply);
            request->stalls = held > request->next ? 0 : request->stalls + 1;
            request->next = held;
            if (request->stalls <= MAX_STALLS && held < request->total) {
                request->progress(id, static_cast<int>(100 * held / request->total));
                sendChunk(id);
                return;
            }
        } else if (status == 0 && ++request->stalls <= MAX_STALLS) {
            LOG(WARNING) << "The video upload was interrupted; asking the server what it holds";
            queryStatus(id);
            return;
        }
        LOG(WARNING) << "The video upload failed: HTTP " << status;
        finish(id, Failure);
    }
};

YoutubeProtocol::Endpoints YoutubeProtocol::defaultEndpoints() {
    return {QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
            QUrl(QStringLiteral("https://oauth2.googleapis.com/token")),
            QUrl(QStringLiteral("https://www.googleapis.com/oauth2/v2/userinfo")),
            QUrl(QStringLiteral(
                "https://www.googleapis.com/upload/youtube/v3/videos?uploadType=resumable&part=snippet,status")),
            QStringLiteral("https://www.youtube.com/watch?v=%1")};
}

YoutubeProtocol::YoutubeProtocol(const OAuth2::AuthInfo& info, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->info = info;
    impl_->network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

YoutubeProtocol::~YoutubeProtocol() {
    while (!impl_->requests.empty())
        impl_->finish(impl_->requests.begin()->first, Cancelled);
}

void YoutubeProtocol::setEndpoints(const Endpoints& endpoints) { impl_->endpoints = endpoints; }

void YoutubeProtocol::setStore(O0AbstractStore* store) { impl_->store = store; }

void YoutubeProtocol::setApplicationName(const QString& name) { impl_->applicationName = name; }

void YoutubeProtocol::setSignInTimeout(int milliseconds) { impl_->signInTimeout = milliseconds; }

QString YoutubeProtocol::signInError() const { return impl_->signInError; }

void YoutubeProtocol::setChunkSize(qint64 bytes) { impl_->chunkSize = std::max<qint64>(bytes, 256 * 1024); }

QString YoutubeProtocol::serviceName() const { return QStringLiteral("YouTube"); }

QMap<QString, Ability::VideoSharing::Field> YoutubeProtocol::videoFields() const {
    Ability::VideoSharing::Field category;
    const std::pair<const char*, const char*> categories[] = {
        {"1", "Film & Animation"}, {"2", "Autos & Vehicles"},     {"10", "Music"},
        {"15", "Pets & Animals"},  {"17", "Sports"},              {"19", "Travel & Events"},
        {"20", "Gaming"},          {"22", "People & Blogs"},      {"23", "Comedy"},
        {"24", "Entertainment"},   {"25", "News & Politics"},     {"26", "Howto & Style"},
        {"27", "Education"},       {"28", "Science & Technology"}, {"29", "Nonprofits & Activism"}};
    for (const auto& [value, label] : categories)
        category.options.append({QString::fromLatin1(value), text(label)});
    category.defaultValue = QStringLiteral("22");
    Ability::VideoSharing::Field privacy;
    privacy.options = {{QStringLiteral("public"), text("Public")},
                       {QStringLiteral("unlisted"), text("Unlisted")},
                       {QStringLiteral("private"), text("Private")}};
    privacy.defaultValue = QStringLiteral("public");
    return {{FIELD_TITLE, {}}, {FIELD_DESCRIPTION, {}}, {FIELD_TAGS, {}},
            {FIELD_CATEGORY_ID, category}, {FIELD_PRIVACY, privacy}};
}

bool YoutubeProtocol::loggedIn() const {
    O0AbstractStore& tokens = impl_->tokens();
    return !tokens.value(REFRESH_KEY).isEmpty() || !tokens.value(ACCESS_KEY).isEmpty();
}

qint64 YoutubeProtocol::signIn(const QMap<QString, QString>&, QObject* context, const Callback& done) {
    // The pending one gives up the port.
    impl_->cancelSignIns();
    impl_->signInError.clear();
    Request& request = impl_->start(context, {});
    const qint64 id = request.id;
    request.answer = [done, id](RequestResult result, const QVariant&) { done(id, result); };
    if (loggedIn()) {
        impl_->finish(id, Success);
        return id;
    }
    const QUrl redirect(impl_->info.redirectUri);
    if (!isLoopbackRedirect(redirect) || !isWebAddress(impl_->endpoints.authorization)) {
        LOG(ERROR) << "The video-hosting sign-in needs an http redirect address on this machine";
        impl_->failSignIn(id, text("The sign-in is not set up on this computer."));
        return id;
    }
    request.state = Pkce::randomToken(16);
    request.verifier = Pkce::randomToken(32);
    request.receiver = std::make_unique<LoopbackReceiver>(
        redirect.path(), [this, id](const QUrlQuery& query) { return impl_->arrived(id, query); });
    if (!request.receiver->listen(static_cast<quint16>(redirect.port(0)))) {
        LOG(ERROR) << "The video-hosting sign-in could not listen on port " << redirect.port(0);
        impl_->failSignIn(id, text("The sign-in can not wait for the browser: port %1 of this computer is in use by "
                                   "another program.")
                                  .arg(redirect.port(0)));
        return id;
    }
    QUrl local = redirect;
    local.setPort(request.receiver->port());
    request.redirect = local.toString(QUrl::FullyEncoded);
    QUrlQuery query(impl_->endpoints.authorization);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    const std::pair<const char*, QString> items[] = {
        {"client_id", impl_->info.clientId},
        {"redirect_uri", request.redirect},
        {"scope", impl_->info.scope},
        {"state", QString::fromLatin1(request.state)},
        {"code_challenge", QString::fromLatin1(Pkce::challenge(request.verifier))},
        {"code_challenge_method", QStringLiteral("S256")},
        {"access_type", QStringLiteral("offline")}};
    for (const auto& [name, value] : items)
        query.addQueryItem(QString::fromLatin1(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QUrl address = impl_->endpoints.authorization;
    address.setQuery(query);
    request.timeout = std::make_unique<QTimer>();
    request.timeout->setSingleShot(true);
    QObject::connect(request.timeout.get(), &QTimer::timeout, this, [this, id] {
        LOG(WARNING) << "The video-hosting sign-in timed out";
        impl_->failSignIn(id, text("The sign-in was not completed in the browser in time."));
    });
    request.timeout->start(impl_->signInTimeout);
    if (!QDesktopServices::openUrl(address)) {
        LOG(ERROR) << "The browser could not be opened for the video-hosting sign-in";
        impl_->failSignIn(id, text("The browser could not be opened for the sign-in."));
    }
    return id;
}

void YoutubeProtocol::signOut() { impl_->clearTokens(); }

qint64 YoutubeProtocol::requestUserName(QObject* context, const NameCallback& done) {
    Request& request = impl_->start(context, {});
    const qint64 id = request.id;
    request.answer = [done, id](RequestResult result, const QVariant& name) { done(id, result, name.toString()); };
    impl_->account(id, [this, id](const QJsonObject& account) {
        const QString name = account.value(QStringLiteral("name")).toString();
        impl_->finish(id, name.isEmpty() ? Failure : Success, name);
    });
    return id;
}

qint64 YoutubeProtocol::requestUserUrl(QObject* context, const UrlCallback& done) {
    Request& request = impl_->start(context, {});
    const qint64 id = request.id;
    request.answer = [done, id](RequestResult result, const QVariant& address) { done(id, result, address.toUrl()); };
    impl_->account(id, [this, id](const QJsonObject& account) {
        const QUrl address(account.value(QStringLiteral("link")).toString(), QUrl::StrictMode);
        if (isWebAddress(address))
            impl_->finish(id, Success, address);
        else
            impl_->finish(id, Failure);
    });
    return id;
}

qint64 YoutubeProtocol::requestUserPicture(QObject* context, const PictureCallback& done) {
    Request& request = impl_->start(context, {});
    const qint64 id = request.id;
    request.answer = [done, id](RequestResult result, const QVariant& picture) {
        done(id, result, picture.value<QPixmap>());
    };
    impl_->account(id, [this, id](const QJsonObject& account) {
        const QUrl address(account.value(QStringLiteral("picture")).toString(), QUrl::StrictMode);
        if (!isWebAddress(address)) {
            impl_->finish(id, Failure);
            return;
        }
        // A plain request: the picture's server gets no token.
        impl_->send(id, impl_->requestTo(address), "GET", {}, [this, id](QNetworkReply* reply) {
            QPixmap picture;
            if (statusOf(reply) == 200 && picture.loadFromData(reply->readAll()))
                impl_->finish(id, Success, picture);
            else
                impl_->finish(id, Failure);
        });
    });
    return id;
}

qint64 YoutubeProtocol::upload(const QString& path, const QMap<QString, QString>& parameters, QObject* context,
                               const UploadCallback& done, const ProgressCallback& progress) {
    if (!loggedIn() || !isWebAddress(impl_->endpoints.upload))
        return -1;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || file->size() == 0) {
        LOG(ERROR) << "The exported file cannot be read for the upload";
        return -1;
    }
    Request& request = impl_->start(context, {});
    const qint64 id = request.id;
    request.answer = [done, id](RequestResult result, const QVariant& video) { done(id, result, video.toUrl()); };
    request.total = file->size();
    request.file = std::move(file);
    // Progress reaches the context while it lives, never after the answer.
    QPointer<QObject> receiver = request.context;
    request.progress = [this, receiver, progress, last = -1](qint64 id, int percent) mutable {
        if (percent <= last || !receiver || !progress || !impl_->find(id))
            return;
        last = percent;
        progress(id, percent);
    };
    impl_->initiate(id, parameters, path);
    return id;
}

void YoutubeProtocol::cancel(qint64 id) { impl_->finish(id, Cancelled); }

}  // namespace Korvel::Social
